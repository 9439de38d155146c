#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

// The console's "key" command: player 0's keys, as a keyboard, a mouse or a gamepad sends them.
//   key press KEY        the key goes down (seen at the next frame's input step)
//   key release KEY      the key comes up
//   key tap KEY          press, one frame of the game, release
//   key axis KEY X [Y]   a mouse move (for one frame) or a stick's position (until the next one)
// Keys go by their names ("W", "SpaceBar", "LeftMouseButton", "Gamepad_LeftX"), in any case.
namespace KeyCommand
{
	extern const TCHAR* const Usage;
	// Args is the text after "key". Answers nothing on success; errors go to Err.
	void Exec(const TCHAR* Args, FOutputDevice& Err);
}
