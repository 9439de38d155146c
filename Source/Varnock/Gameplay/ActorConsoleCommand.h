#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "UObject/WeakObjectPtr.h"

// Registers a console command that acts on one actor: the command holds the actor weakly, so a
// command typed after the actor is gone does nothing instead of reaching freed memory. The actor
// unregisters it again in its EndPlay. Null when the name is taken.
template <typename TActor, typename TAction>
IConsoleCommand* RegisterActorConsoleCommand(TActor* Actor, const TCHAR* Name, const TCHAR* Help, TAction Action)
{
	const TWeakObjectPtr<TActor> WeakActor(Actor);
	return IConsoleManager::Get().RegisterConsoleCommand(Name, Help, FConsoleCommandDelegate::CreateLambda([WeakActor, Action]() {
		if (TActor* Living = WeakActor.Get())
		{
			Action(*Living);
		}
	}), ECVF_Default);
}
