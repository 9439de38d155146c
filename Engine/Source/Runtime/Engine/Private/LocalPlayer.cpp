#include "Engine/LocalPlayer.h"
#include "Engine/GameInstance.h"

UObject* ULocalPlayer::GetSubsystemBase(UClass* SubsystemClass) const
{
	if (SubsystemClass == nullptr)
	{
		return nullptr;
	}
	for (UObject* S : Subsystems)
	{
		if (S != nullptr && S->IsA(SubsystemClass))
		{
			return S;
		}
	}
	ULocalPlayer* Self = const_cast<ULocalPlayer*>(this);
	UObject* Made = NewObject<UObject>(Self, SubsystemClass);
	if (Made != nullptr)
	{
		Self->Subsystems.Add(Made);
	}
	return Made;
}

ULocalPlayer* UGameInstance::GetLocalPlayerByIndex(int32 Index) const
{
	return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer()
{
	ULocalPlayer* LP = NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass(), FName(*FString::Printf(TEXT("LocalPlayer_%d"), LocalPlayers.Num())));
	LocalPlayers.Add(LP);
	return LP;
}
