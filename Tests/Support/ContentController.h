#pragma once

// A game mode whose player controller is the game's own (/Game/Input/BP_CharacterController),
// so that keys go through the game's mapping context and bindings. Needs the project's content.

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/BlueprintClass.h"
#include "UObject/UObjectGlobals.h"

inline UClass* GameModeWithContentController()
{
	static UClass* Class = [] {
		UClass* Controller = StaticLoadClass(APlayerController::StaticClass(), nullptr, TEXT("/Game/Input/BP_CharacterController"));
		check(Controller != nullptr);
		UClass* Mode = Blueprint::CreateClass(AGameModeBase::StaticClass(), TEXT("/Temp/BP_ContentControllerTestMode"));
		FString Error;
		const bool bSet = Blueprint::AddPropertyOverride(Mode, TEXT("PlayerControllerClass"), Controller->GetPathName(), &Error);
		checkf(bSet, TEXT("%s"), *Error);
		return Mode;
	}();
	return Class;
}
