/*
 * Keeps the local players of a game instance and the subsystems of each player. A subsystem is
 * made the first time GetSubsystemBase is asked for it, then stays in Subsystems, from where
 * TickSubsystems drives it.
 */
#include "Engine/LocalPlayer.h"
#include "Engine/GameInstance.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "UObject/Casts.h"

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(GetOuter());
}

UObject* ULocalPlayer::GetSubsystemBase(UClass* SubsystemClass) const
{
	if (SubsystemClass == nullptr)
	{
		return nullptr;
	}
	for (UObject* S : Subsystems)
	{
		// An instance of a derived class also answers a request for its base.
		if (S != nullptr && S->IsA(SubsystemClass))
		{
			return S;
		}
	}
	// Checked after the search: an abstract class can be found through a derived instance but not
	// created.
	if (SubsystemClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	ULocalPlayer* Self = const_cast<ULocalPlayer*>(this);
	UObject* Made = NewObject<UObject>(Self, SubsystemClass);
	if (Made != nullptr)
	{
		// Listed before Initialize, so a request for the same class from inside Initialize finds
		// this instance instead of making another.
		Self->Subsystems.Add(Made);
		if (ULocalPlayerSubsystem* Subsystem = Cast<ULocalPlayerSubsystem>(Made))
		{
			Subsystem->Initialize();
		}
	}
	return Made;
}

void ULocalPlayer::TickSubsystems(float DeltaTime)
{
	// A subsystem made during the tick waits for the next one.
	const TArray<UObject*> Current = Subsystems;
	for (UObject* S : Current)
	{
		if (ULocalPlayerSubsystem* Subsystem = Cast<ULocalPlayerSubsystem>(S); Subsystem && IsValid(Subsystem))
		{
			Subsystem->PlayerTick(DeltaTime);
		}
	}
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer()
{
	// Named by the current count: LocalPlayer_0, then LocalPlayer_1.
	ULocalPlayer* LP = NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass(), FName(*FString::Printf(TEXT("LocalPlayer_%d"), LocalPlayers.Num())));
	LocalPlayers.Add(LP);
	return LP;
}
