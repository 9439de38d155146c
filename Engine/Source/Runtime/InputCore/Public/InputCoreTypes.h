#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "InputCoreTypes.generated.h"

// What kind of input a key is. A key is one of these: a button (pressed or not) or an axis.
enum class EKeyFlags : uint8
{
	None = 0,
	GamepadKey = 1 << 0,
	MouseButton = 1 << 1,
	ModifierKey = 1 << 2,
	Axis1D = 1 << 3,
	Axis2D = 1 << 4,
};
inline EKeyFlags operator|(EKeyFlags A, EKeyFlags B) { return EKeyFlags(uint8(A) | uint8(B)); }
inline bool HasKeyFlag(EKeyFlags Flags, EKeyFlags Flag) { return (uint8(Flags) & uint8(Flag)) != 0; }

// One key, mouse button or gamepad control, known by its name ("SpaceBar", "LeftMouseButton",
// "Gamepad_FaceButton_Bottom"). Names compare ignoring case. A key is valid when its name is one
// the engine knows (EKeys); the none key and unknown names are not.
USTRUCT(BlueprintType)
struct FKey
{
	GENERATED_BODY()

	FKey() = default;
	FKey(FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	bool IsValid() const;
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	// The name a player reads: the long one ("Space Bar", "Left Mouse Button") or the short one
	// for tight spots ("Space", "LMB"). An unknown key shows its name; the none key nothing.
	FText GetDisplayName(bool bLongDisplayName = true) const;

	bool IsGamepadKey() const;
	bool IsMouseButton() const;
	bool IsModifierKey() const;
	bool IsAxis1D() const;
	bool IsAxis2D() const;
	// A button rather than an axis.
	bool IsDigital() const;

	bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
	bool operator!=(const FKey& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

	UPROPERTY(EditAnywhere)
	FName KeyName;
};

// What the engine knows of one key.
struct FKeyDetails
{
	FKey Key;
	FText LongDisplayName;
	FText ShortDisplayName;
	EKeyFlags Flags = EKeyFlags::None;
};

// The keys of the keyboard, the mouse and the gamepad that the game's content maps.
struct EKeys
{
	static const FKey Invalid;

	static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
	static const FKey Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine;
	static const FKey F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
	static const FKey Escape, SpaceBar, Enter, Tab, BackSpace, Delete;
	static const FKey LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand;
	static const FKey Left, Right, Up, Down;

	static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton, ThumbMouseButton, ThumbMouseButton2;
	static const FKey MouseX, MouseY, Mouse2D, MouseWheelAxis, MouseScrollUp, MouseScrollDown;

	static const FKey Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left, Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder, Gamepad_RightShoulder, Gamepad_LeftTrigger, Gamepad_RightTrigger;
	static const FKey Gamepad_Special_Left, Gamepad_Special_Right;
	static const FKey Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Left, Gamepad_DPad_Right;
	static const FKey Gamepad_LeftThumbstick, Gamepad_RightThumbstick;
	static const FKey Gamepad_LeftX, Gamepad_LeftY, Gamepad_RightX, Gamepad_RightY;
	static const FKey Gamepad_Left2D, Gamepad_Right2D, Gamepad_LeftTriggerAxis, Gamepad_RightTriggerAxis;

	// The details of a known key (its name ignoring case); null for the none key and unknown names.
	static const FKeyDetails* GetKeyDetails(const FKey& Key);
	// Every known key, in the order above.
	static void GetAllKeys(TArray<FKey>& OutKeys);
};
