/*
 * Turns the text of a key command into input events for the first player's controller. Exec checks
 * the verb, the key and the values in full before it looks for a player, so a bad line sends
 * nothing. Press, release and axis send a single event; tap sends a press, runs one frame and
 * sends the release.
 */
#include "Console/KeyCommand.h"

#include <cmath>

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HAL/IConsoleManager.h"
#include "InputCoreTypes.h"

// A constant pointer to a literal is set before any dynamic initialisation, so the command table
// in another source file can copy it at startup.
const TCHAR* const KeyCommand::Usage = TEXT("key press|release|tap KEY, or key axis KEY X [Y]");

namespace
{
	// The finite test keeps out infinities and NaN, which a number parser may accept as valid
	// text.
	bool ParseAxisValue(const FString& Text, double& Out) { return !Text.IsEmpty() && LexTryParseString(Out, *Text) && std::isfinite(Out); }

	APlayerController* PlayerZero(FOutputDevice& Err)
	{
		UWorld* World = GEngine ? GEngine->GetCurrentWorld() : nullptr;
		APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		if (Controller == nullptr)
		{
			Err.Log(TEXT("Error: key: no player to send keys to (no map is open, or it has no player controller)"));
		}
		return Controller;
	}
}

void KeyCommand::Exec(const TCHAR* Args, FOutputDevice& Err)
{
	const TCHAR* Cursor = Args;
	const FString Verb = IConsoleManager::NextConsoleArgument(Cursor);
	const FString KeyName = IConsoleManager::NextConsoleArgument(Cursor);
	const bool bAxis = Verb == TEXT("axis");
	// Testing the key name alone also covers a missing verb, since the words are read in order.
	if (KeyName.IsEmpty() || (Verb != TEXT("press") && Verb != TEXT("release") && Verb != TEXT("tap") && !bAxis))
	{
		Err.Logf(TEXT("Error: usage: %s"), Usage);
		return;
	}
	const FKeyDetails* Details = EKeys::GetKeyDetails(FKey(FName(*KeyName)));
	if (Details == nullptr)
	{
		Err.Logf(TEXT("Error: key: unknown key '%s' (keys go by their names: W, SpaceBar, LeftMouseButton, MouseX, Gamepad_LeftX...)"), *KeyName);
		return;
	}
	const FKey Key = Details->Key;
	const bool bKeyIsAxis = Key.IsAxis1D() || Key.IsAxis2D();

	// Starts as a press, which press and tap keep; release and axis change it below.
	FInputKeyParams Event(Key, IE_Pressed);
	if (bAxis)
	{
		if (!bKeyIsAxis)
		{
			Err.Logf(TEXT("Error: key: %s is a button: use key press, release or tap"), *Key.ToString());
			return;
		}
		const FString XText = IConsoleManager::NextConsoleArgument(Cursor);
		const FString YText = IConsoleManager::NextConsoleArgument(Cursor);
		// Reads a third value only to refuse it: "axis MouseX 1 2 3" gets the usage line.
		if (!IConsoleManager::NextConsoleArgument(Cursor).IsEmpty() || XText.IsEmpty())
		{
			Err.Logf(TEXT("Error: usage: %s"), Usage);
			return;
		}
		double X = 0.0;
		double Y = 0.0;
		if (!ParseAxisValue(XText, X) || (!YText.IsEmpty() && !ParseAxisValue(YText, Y)))
		{
			// Parses X again to find out which of the two texts to quote.
			Err.Logf(TEXT("Error: key: axis values are numbers, not '%s'"), ParseAxisValue(XText, X) ? *YText : *XText);
			return;
		}
		if (!YText.IsEmpty() && !Key.IsAxis2D())
		{
			Err.Logf(TEXT("Error: key: %s has one axis: key axis %s X"), *Key.ToString(), *Key.ToString());
			return;
		}
		Event = FInputKeyParams(Key, IE_Axis, FVector(X, Y, 0.0));
	}
	else
	{
		if (bKeyIsAxis)
		{
			Err.Logf(TEXT("Error: key: %s is an axis: use key axis %s X%s"), *Key.ToString(), *Key.ToString(), Key.IsAxis2D() ? TEXT(" Y") : TEXT(""));
			return;
		}
		if (!IConsoleManager::NextConsoleArgument(Cursor).IsEmpty())
		{
			Err.Logf(TEXT("Error: usage: %s"), Usage);
			return;
		}
		if (Verb == TEXT("release"))
		{
			Event.Event = IE_Released;
		}
	}

	const bool bTap = Verb == TEXT("tap");
	// Refused before the press is sent; otherwise the key would go down with no frame to follow
	// and no release.
	if (bTap && GEngine && GEngine->IsInFrame())
	{
		Err.Log(TEXT("Error: key tap cannot run during a frame"));
		return;
	}
	APlayerController* Controller = PlayerZero(Err);
	if (Controller == nullptr)
	{
		return;
	}
	Controller->InputKey(Event);
	if (bTap)
	{
		// One frame with the key down, so that what it does (a jump) happens before it comes up.
		TWeakObjectPtr<APlayerController> Weak(Controller);
		// GEngine needs no check here, because PlayerZero found the controller through it. The
		// frame may destroy the controller, hence the weak pointer.
		GEngine->TickFrames(1);
		if (APlayerController* Still = Weak.Get(); Still && IsValid(Still))
		{
			Still->InputKey(FInputKeyParams(Key, IE_Released));
		}
	}
}
