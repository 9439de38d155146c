/*
 * Defines the key constants and answers what is known about a key from a single table of names,
 * labels and flags. The constants hold only a name; labels and flags are looked up by that name
 * each time, so a key built from a string behaves just like the constant of the same name. FKey's
 * validity, label and kind queries all pass through EKeys::GetKeyDetails, which reads a table
 * filled from KeyRows the first time it is needed and left unchanged afterwards. FInputChord
 * builds its text on top of the same labels.
 */
#include "InputCoreTypes.h"
#include "InputChord.h"

// The member's own identifier is turned into the key's name string, so
// VARNOCK_DEFINE_KEY(SpaceBar) defines EKeys::SpaceBar with the name "SpaceBar". A constant
// defined here without a row of that name in KeyRows still compiles, but IsValid returns false for
// it and its label is just its name.
#define VARNOCK_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name))

// Default-constructed, so its name is none. It has no row in KeyRows, and GetAllKeys never lists
// it.
const FKey EKeys::Invalid;

VARNOCK_DEFINE_KEY(A); VARNOCK_DEFINE_KEY(B); VARNOCK_DEFINE_KEY(C); VARNOCK_DEFINE_KEY(D); VARNOCK_DEFINE_KEY(E);
VARNOCK_DEFINE_KEY(F); VARNOCK_DEFINE_KEY(G); VARNOCK_DEFINE_KEY(H); VARNOCK_DEFINE_KEY(I); VARNOCK_DEFINE_KEY(J);
VARNOCK_DEFINE_KEY(K); VARNOCK_DEFINE_KEY(L); VARNOCK_DEFINE_KEY(M); VARNOCK_DEFINE_KEY(N); VARNOCK_DEFINE_KEY(O);
VARNOCK_DEFINE_KEY(P); VARNOCK_DEFINE_KEY(Q); VARNOCK_DEFINE_KEY(R); VARNOCK_DEFINE_KEY(S); VARNOCK_DEFINE_KEY(T);
VARNOCK_DEFINE_KEY(U); VARNOCK_DEFINE_KEY(V); VARNOCK_DEFINE_KEY(W); VARNOCK_DEFINE_KEY(X); VARNOCK_DEFINE_KEY(Y);
VARNOCK_DEFINE_KEY(Z);
VARNOCK_DEFINE_KEY(Zero); VARNOCK_DEFINE_KEY(One); VARNOCK_DEFINE_KEY(Two); VARNOCK_DEFINE_KEY(Three); VARNOCK_DEFINE_KEY(Four);
VARNOCK_DEFINE_KEY(Five); VARNOCK_DEFINE_KEY(Six); VARNOCK_DEFINE_KEY(Seven); VARNOCK_DEFINE_KEY(Eight); VARNOCK_DEFINE_KEY(Nine);
VARNOCK_DEFINE_KEY(F1); VARNOCK_DEFINE_KEY(F2); VARNOCK_DEFINE_KEY(F3); VARNOCK_DEFINE_KEY(F4); VARNOCK_DEFINE_KEY(F5);
VARNOCK_DEFINE_KEY(F6); VARNOCK_DEFINE_KEY(F7); VARNOCK_DEFINE_KEY(F8); VARNOCK_DEFINE_KEY(F9); VARNOCK_DEFINE_KEY(F10);
VARNOCK_DEFINE_KEY(F11); VARNOCK_DEFINE_KEY(F12);
VARNOCK_DEFINE_KEY(Escape); VARNOCK_DEFINE_KEY(SpaceBar); VARNOCK_DEFINE_KEY(Enter); VARNOCK_DEFINE_KEY(Tab);
VARNOCK_DEFINE_KEY(BackSpace); VARNOCK_DEFINE_KEY(Delete);
VARNOCK_DEFINE_KEY(LeftShift); VARNOCK_DEFINE_KEY(RightShift); VARNOCK_DEFINE_KEY(LeftControl); VARNOCK_DEFINE_KEY(RightControl);
VARNOCK_DEFINE_KEY(LeftAlt); VARNOCK_DEFINE_KEY(RightAlt); VARNOCK_DEFINE_KEY(LeftCommand); VARNOCK_DEFINE_KEY(RightCommand);
VARNOCK_DEFINE_KEY(Left); VARNOCK_DEFINE_KEY(Right); VARNOCK_DEFINE_KEY(Up); VARNOCK_DEFINE_KEY(Down);
VARNOCK_DEFINE_KEY(LeftMouseButton); VARNOCK_DEFINE_KEY(RightMouseButton); VARNOCK_DEFINE_KEY(MiddleMouseButton);
VARNOCK_DEFINE_KEY(ThumbMouseButton); VARNOCK_DEFINE_KEY(ThumbMouseButton2);
// The pointer's two single axes and the combined Mouse2D are separate keys with separate names; a
// mapping to one does not match the others. The same holds for the wheel, which has an axis key
// and two button keys for up and down.
VARNOCK_DEFINE_KEY(MouseX); VARNOCK_DEFINE_KEY(MouseY); VARNOCK_DEFINE_KEY(Mouse2D); VARNOCK_DEFINE_KEY(MouseWheelAxis);
VARNOCK_DEFINE_KEY(MouseScrollUp); VARNOCK_DEFINE_KEY(MouseScrollDown);
VARNOCK_DEFINE_KEY(Gamepad_FaceButton_Bottom); VARNOCK_DEFINE_KEY(Gamepad_FaceButton_Right);
VARNOCK_DEFINE_KEY(Gamepad_FaceButton_Left); VARNOCK_DEFINE_KEY(Gamepad_FaceButton_Top);
VARNOCK_DEFINE_KEY(Gamepad_LeftShoulder); VARNOCK_DEFINE_KEY(Gamepad_RightShoulder);
// The triggers as buttons. Their analogue readings are keys of their own, Gamepad_LeftTriggerAxis
// and Gamepad_RightTriggerAxis, which carry the Axis1D flag that these lack.
VARNOCK_DEFINE_KEY(Gamepad_LeftTrigger); VARNOCK_DEFINE_KEY(Gamepad_RightTrigger);
VARNOCK_DEFINE_KEY(Gamepad_Special_Left); VARNOCK_DEFINE_KEY(Gamepad_Special_Right);
VARNOCK_DEFINE_KEY(Gamepad_DPad_Up); VARNOCK_DEFINE_KEY(Gamepad_DPad_Down); VARNOCK_DEFINE_KEY(Gamepad_DPad_Left);
VARNOCK_DEFINE_KEY(Gamepad_DPad_Right);
VARNOCK_DEFINE_KEY(Gamepad_LeftThumbstick); VARNOCK_DEFINE_KEY(Gamepad_RightThumbstick);
VARNOCK_DEFINE_KEY(Gamepad_LeftX); VARNOCK_DEFINE_KEY(Gamepad_LeftY); VARNOCK_DEFINE_KEY(Gamepad_RightX); VARNOCK_DEFINE_KEY(Gamepad_RightY);
VARNOCK_DEFINE_KEY(Gamepad_Left2D); VARNOCK_DEFINE_KEY(Gamepad_Right2D);
VARNOCK_DEFINE_KEY(Gamepad_LeftTriggerAxis); VARNOCK_DEFINE_KEY(Gamepad_RightTriggerAxis);

#undef VARNOCK_DEFINE_KEY

namespace
{
	// One line of the static list below, kept as plain string literals; the FKey and FText objects
	// are made from it when the table is built.
	struct FKeyRow
	{
		// Must spell the EKeys constant's name, since this is what lookups match (letter case
		// aside). It also has to be unique among the rows, because the index keeps one position
		// per name.
		const TCHAR* Name;
		const TCHAR* LongName;
		const TCHAR* ShortName;
		EKeyFlags Flags;
	};

	// No flag at all, so a plain button is recognised by what it is not: the flag queries all
	// return false for it, and IsDigital returns true because the key is known and is no axis.
	constexpr EKeyFlags Button = EKeyFlags::None;
	constexpr EKeyFlags Modifier = EKeyFlags::ModifierKey;
	// Given to the five clickable buttons only. The pointer axes and the wheel keys do not have
	// it, so IsMouseButton is false for MouseX and also for MouseScrollUp.
	constexpr EKeyFlags Mouse = EKeyFlags::MouseButton;
	constexpr EKeyFlags MouseAxis = EKeyFlags::Axis1D;
	constexpr EKeyFlags Pad = EKeyFlags::GamepadKey;
	// Flags combine here: a stick axis answers true to both IsGamepadKey and IsAxis1D. These two
	// are const rather than constexpr because the operator| for EKeyFlags is not a constexpr
	// function. They have to stay above KeyRows, which copies their values.
	const EKeyFlags PadAxis = EKeyFlags::GamepadKey | EKeyFlags::Axis1D;
	const EKeyFlags PadStick = EKeyFlags::GamepadKey | EKeyFlags::Axis2D;

	// Every key the engine knows, with the names a player reads. Letters and digits read the same
	// long and short.
	const FKeyRow KeyRows[] = {
		{ TEXT("A"), TEXT("A"), TEXT("A"), Button }, { TEXT("B"), TEXT("B"), TEXT("B"), Button },
		{ TEXT("C"), TEXT("C"), TEXT("C"), Button }, { TEXT("D"), TEXT("D"), TEXT("D"), Button },
		{ TEXT("E"), TEXT("E"), TEXT("E"), Button }, { TEXT("F"), TEXT("F"), TEXT("F"), Button },
		{ TEXT("G"), TEXT("G"), TEXT("G"), Button }, { TEXT("H"), TEXT("H"), TEXT("H"), Button },
		{ TEXT("I"), TEXT("I"), TEXT("I"), Button }, { TEXT("J"), TEXT("J"), TEXT("J"), Button },
		{ TEXT("K"), TEXT("K"), TEXT("K"), Button }, { TEXT("L"), TEXT("L"), TEXT("L"), Button },
		{ TEXT("M"), TEXT("M"), TEXT("M"), Button }, { TEXT("N"), TEXT("N"), TEXT("N"), Button },
		{ TEXT("O"), TEXT("O"), TEXT("O"), Button }, { TEXT("P"), TEXT("P"), TEXT("P"), Button },
		{ TEXT("Q"), TEXT("Q"), TEXT("Q"), Button }, { TEXT("R"), TEXT("R"), TEXT("R"), Button },
		{ TEXT("S"), TEXT("S"), TEXT("S"), Button }, { TEXT("T"), TEXT("T"), TEXT("T"), Button },
		{ TEXT("U"), TEXT("U"), TEXT("U"), Button }, { TEXT("V"), TEXT("V"), TEXT("V"), Button },
		{ TEXT("W"), TEXT("W"), TEXT("W"), Button }, { TEXT("X"), TEXT("X"), TEXT("X"), Button },
		{ TEXT("Y"), TEXT("Y"), TEXT("Y"), Button }, { TEXT("Z"), TEXT("Z"), TEXT("Z"), Button },
		{ TEXT("Zero"), TEXT("0"), TEXT("0"), Button }, { TEXT("One"), TEXT("1"), TEXT("1"), Button },
		{ TEXT("Two"), TEXT("2"), TEXT("2"), Button }, { TEXT("Three"), TEXT("3"), TEXT("3"), Button },
		{ TEXT("Four"), TEXT("4"), TEXT("4"), Button }, { TEXT("Five"), TEXT("5"), TEXT("5"), Button },
		{ TEXT("Six"), TEXT("6"), TEXT("6"), Button }, { TEXT("Seven"), TEXT("7"), TEXT("7"), Button },
		{ TEXT("Eight"), TEXT("8"), TEXT("8"), Button }, { TEXT("Nine"), TEXT("9"), TEXT("9"), Button },
		{ TEXT("F1"), TEXT("F1"), TEXT("F1"), Button }, { TEXT("F2"), TEXT("F2"), TEXT("F2"), Button },
		{ TEXT("F3"), TEXT("F3"), TEXT("F3"), Button }, { TEXT("F4"), TEXT("F4"), TEXT("F4"), Button },
		{ TEXT("F5"), TEXT("F5"), TEXT("F5"), Button }, { TEXT("F6"), TEXT("F6"), TEXT("F6"), Button },
		{ TEXT("F7"), TEXT("F7"), TEXT("F7"), Button }, { TEXT("F8"), TEXT("F8"), TEXT("F8"), Button },
		{ TEXT("F9"), TEXT("F9"), TEXT("F9"), Button }, { TEXT("F10"), TEXT("F10"), TEXT("F10"), Button },
		{ TEXT("F11"), TEXT("F11"), TEXT("F11"), Button }, { TEXT("F12"), TEXT("F12"), TEXT("F12"), Button },
		{ TEXT("Escape"), TEXT("Escape"), TEXT("Esc"), Button },
		{ TEXT("SpaceBar"), TEXT("Space Bar"), TEXT("Space"), Button },
		{ TEXT("Enter"), TEXT("Enter"), TEXT("Enter"), Button },
		{ TEXT("Tab"), TEXT("Tab"), TEXT("Tab"), Button },
		{ TEXT("BackSpace"), TEXT("Backspace"), TEXT("Bksp"), Button },
		{ TEXT("Delete"), TEXT("Delete"), TEXT("Del"), Button },
		{ TEXT("LeftShift"), TEXT("Left Shift"), TEXT("L Shift"), Modifier },
		{ TEXT("RightShift"), TEXT("Right Shift"), TEXT("R Shift"), Modifier },
		{ TEXT("LeftControl"), TEXT("Left Ctrl"), TEXT("L Ctrl"), Modifier },
		{ TEXT("RightControl"), TEXT("Right Ctrl"), TEXT("R Ctrl"), Modifier },
		{ TEXT("LeftAlt"), TEXT("Left Alt"), TEXT("L Alt"), Modifier },
		{ TEXT("RightAlt"), TEXT("Right Alt"), TEXT("R Alt"), Modifier },
		{ TEXT("LeftCommand"), TEXT("Left Cmd"), TEXT("L Cmd"), Modifier },
		{ TEXT("RightCommand"), TEXT("Right Cmd"), TEXT("R Cmd"), Modifier },
		{ TEXT("Left"), TEXT("Left Arrow"), TEXT("Left"), Button },
		{ TEXT("Right"), TEXT("Right Arrow"), TEXT("Right"), Button },
		{ TEXT("Up"), TEXT("Up Arrow"), TEXT("Up"), Button },
		{ TEXT("Down"), TEXT("Down Arrow"), TEXT("Down"), Button },
		{ TEXT("LeftMouseButton"), TEXT("Left Mouse Button"), TEXT("LMB"), Mouse },
		{ TEXT("RightMouseButton"), TEXT("Right Mouse Button"), TEXT("RMB"), Mouse },
		{ TEXT("MiddleMouseButton"), TEXT("Middle Mouse Button"), TEXT("MMB"), Mouse },
		{ TEXT("ThumbMouseButton"), TEXT("Thumb Mouse Button"), TEXT("Mouse 4"), Mouse },
		{ TEXT("ThumbMouseButton2"), TEXT("Thumb Mouse Button 2"), TEXT("Mouse 5"), Mouse },
		{ TEXT("MouseX"), TEXT("Mouse X"), TEXT("Mouse X"), MouseAxis },
		{ TEXT("MouseY"), TEXT("Mouse Y"), TEXT("Mouse Y"), MouseAxis },
		{ TEXT("Mouse2D"), TEXT("Mouse XY 2D-Axis"), TEXT("Mouse"), EKeyFlags::Axis2D },
		{ TEXT("MouseWheelAxis"), TEXT("Mouse Wheel Axis"), TEXT("Wheel"), MouseAxis },
		{ TEXT("MouseScrollUp"), TEXT("Mouse Wheel Up"), TEXT("Wheel Up"), Button },
		{ TEXT("MouseScrollDown"), TEXT("Mouse Wheel Down"), TEXT("Wheel Down"), Button },
		{ TEXT("Gamepad_FaceButton_Bottom"), TEXT("Gamepad Face Button Bottom"), TEXT("Pad Bottom"), Pad },
		{ TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad Face Button Right"), TEXT("Pad Right"), Pad },
		{ TEXT("Gamepad_FaceButton_Left"), TEXT("Gamepad Face Button Left"), TEXT("Pad Left"), Pad },
		{ TEXT("Gamepad_FaceButton_Top"), TEXT("Gamepad Face Button Top"), TEXT("Pad Top"), Pad },
		{ TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad Left Shoulder"), TEXT("LB"), Pad },
		{ TEXT("Gamepad_RightShoulder"), TEXT("Gamepad Right Shoulder"), TEXT("RB"), Pad },
		{ TEXT("Gamepad_LeftTrigger"), TEXT("Gamepad Left Trigger"), TEXT("LT"), Pad },
		{ TEXT("Gamepad_RightTrigger"), TEXT("Gamepad Right Trigger"), TEXT("RT"), Pad },
		{ TEXT("Gamepad_Special_Left"), TEXT("Gamepad Special Left"), TEXT("Select"), Pad },
		{ TEXT("Gamepad_Special_Right"), TEXT("Gamepad Special Right"), TEXT("Start"), Pad },
		{ TEXT("Gamepad_DPad_Up"), TEXT("Gamepad D-pad Up"), TEXT("D-pad Up"), Pad },
		{ TEXT("Gamepad_DPad_Down"), TEXT("Gamepad D-pad Down"), TEXT("D-pad Down"), Pad },
		{ TEXT("Gamepad_DPad_Left"), TEXT("Gamepad D-pad Left"), TEXT("D-pad Left"), Pad },
		{ TEXT("Gamepad_DPad_Right"), TEXT("Gamepad D-pad Right"), TEXT("D-pad Right"), Pad },
		{ TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad Left Thumbstick Button"), TEXT("L3"), Pad },
		{ TEXT("Gamepad_RightThumbstick"), TEXT("Gamepad Right Thumbstick Button"), TEXT("R3"), Pad },
		{ TEXT("Gamepad_LeftX"), TEXT("Gamepad Left Thumbstick X-Axis"), TEXT("Left Stick X"), PadAxis },
		{ TEXT("Gamepad_LeftY"), TEXT("Gamepad Left Thumbstick Y-Axis"), TEXT("Left Stick Y"), PadAxis },
		{ TEXT("Gamepad_RightX"), TEXT("Gamepad Right Thumbstick X-Axis"), TEXT("Right Stick X"), PadAxis },
		{ TEXT("Gamepad_RightY"), TEXT("Gamepad Right Thumbstick Y-Axis"), TEXT("Right Stick Y"), PadAxis },
		{ TEXT("Gamepad_Left2D"), TEXT("Gamepad Left Thumbstick 2D-Axis"), TEXT("Left Stick"), PadStick },
		{ TEXT("Gamepad_Right2D"), TEXT("Gamepad Right Thumbstick 2D-Axis"), TEXT("Right Stick"), PadStick },
		{ TEXT("Gamepad_LeftTriggerAxis"), TEXT("Gamepad Left Trigger Axis"), TEXT("LT Axis"), PadAxis },
		{ TEXT("Gamepad_RightTriggerAxis"), TEXT("Gamepad Right Trigger Axis"), TEXT("RT Axis"), PadAxis },
	};

	// Built on first use, so keys can be asked about from anywhere, static initialisation included.
	struct FKeyTable
	{
		// In row order, which is the order GetAllKeys hands out.
		TArray<FKeyDetails> Details;
		// Position in Details by key name. FName compares without regard to case, so "spacebar"
		// finds the row of "SpaceBar".
		TMap<FName, int32> IndexByName;

		FKeyTable()
		{
			for (const FKeyRow& Row : KeyRows)
			{
				FKeyDetails D;
				// Made from the row's string rather than from the EKeys constant, so building the
				// table does not depend on those constants having been initialised already.
				D.Key = FKey(Row.Name);
				D.LongDisplayName = FText::FromString(Row.LongName);
				D.ShortDisplayName = FText::FromString(Row.ShortName);
				D.Flags = Row.Flags;
				// Has to come before Details.Add: Num() is then the position this row is about to
				// take. For the first row, "A", it is 0 and the entry lands in Details[0]; with
				// the two lines swapped, every index would be one too high and the last would
				// point past the end.
				IndexByName.Add(D.Key.GetFName(), Details.Num());
				Details.Add(D);
			}
		}
	};

	const FKeyTable& GetKeyTable()
	{
		// A function-local static is constructed once, on the first call, and the language makes
		// other threads that arrive meanwhile wait for it to finish.
		static const FKeyTable Table;
		return Table;
	}

	// False for the none key and for unknown names, as they have no details to test. Passing
	// EKeyFlags::None gives false for every key, because HasKeyFlag looks for a shared bit.
	bool HasFlag(const FKey& Key, EKeyFlags Flag)
	{
		const FKeyDetails* Details = EKeys::GetKeyDetails(Key);
		return Details != nullptr && HasKeyFlag(Details->Flags, Flag);
	}
}

const FKeyDetails* EKeys::GetKeyDetails(const FKey& Key)
{
	// The none key is answered here, without building or searching the table.
	if (Key.KeyName.IsNone())
	{
		return nullptr;
	}
	const FKeyTable& Table = GetKeyTable();
	const int32* Index = Table.IndexByName.Find(Key.KeyName);
	// Points into the shared table. It stays valid after the call because nothing is added to or
	// removed from Details once the constructor has run.
	return Index ? &Table.Details[*Index] : nullptr;
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	// Whatever the caller's array held is dropped, so the result is exactly the known keys and not
	// an addition to earlier content.
	OutKeys.Reset();
	for (const FKeyDetails& Details : GetKeyTable().Details)
	{
		OutKeys.Add(Details.Key);
	}
}

bool FKey::IsValid() const
{
	// Having a name is not enough: a key made from a string that matches no row is invalid, though
	// its KeyName is set and it still compares equal to another key of that name.
	return EKeys::GetKeyDetails(*this) != nullptr;
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	// For "SpaceBar" this gives "Space Bar" when long and "Space" when short.
	if (const FKeyDetails* Details = EKeys::GetKeyDetails(*this))
	{
		return bLongDisplayName ? Details->LongDisplayName : Details->ShortDisplayName;
	}
	// An unknown name ignores bLongDisplayName and is shown as it is, so a mapping to an
	// unrecognised key remains readable.
	return KeyName.IsNone() ? FText::GetEmpty() : FText::FromName(KeyName);
}

bool FKey::IsGamepadKey() const { return HasFlag(*this, EKeyFlags::GamepadKey); }
bool FKey::IsMouseButton() const { return HasFlag(*this, EKeyFlags::MouseButton); }
bool FKey::IsModifierKey() const { return HasFlag(*this, EKeyFlags::ModifierKey); }
bool FKey::IsAxis1D() const { return HasFlag(*this, EKeyFlags::Axis1D); }
bool FKey::IsAxis2D() const { return HasFlag(*this, EKeyFlags::Axis2D); }
// IsValid is needed here: an unknown key has no axis flags either, and without this test it would
// count as a button. Gamepad_LeftTrigger passes, Gamepad_LeftTriggerAxis does not.
bool FKey::IsDigital() const { return IsValid() && !IsAxis1D() && !IsAxis2D(); }

FText FInputChord::GetInputText() const
{
	FString Text;
	// The modifiers come out in this fixed order, so equal chords read alike: F with bShift and
	// bCtrl set gives "Ctrl+Shift+F". The flags do not tell left from right, hence the bare names
	// instead of the labels in the table.
	if (bCtrl) { Text += TEXT("Ctrl+"); }
	if (bCmd) { Text += TEXT("Cmd+"); }
	if (bAlt) { Text += TEXT("Alt+"); }
	if (bShift) { Text += TEXT("Shift+"); }
	// A none key adds nothing, so a chord with only bCtrl set reads "Ctrl+", and one with no flags
	// and no key gives an empty text.
	Text += Key.GetDisplayName(true).ToString();
	return FText::FromString(Text);
}
