#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LocalPlayer.generated.h"

class APlayerController;

// The player at this machine. Input systems hang their per-player state on it as subsystems
// (ULocalPlayerSubsystem), which tick at the start of the controller's input step.
UCLASS()
class ULocalPlayer : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<APlayerController> PlayerController;

	APlayerController* GetPlayerController(const UWorld* InWorld) const { return PlayerController; }

	// The subsystem of class T, made on first use.
	template <typename T>
	T* GetSubsystem() const { return static_cast<T*>(GetSubsystemBase(T::StaticClass())); }
	template <typename T>
	static T* GetSubsystem(const ULocalPlayer* LocalPlayer) { return LocalPlayer ? LocalPlayer->GetSubsystem<T>() : nullptr; }
	UObject* GetSubsystemBase(UClass* SubsystemClass) const;

	// The input step of the player's controller: each local-player subsystem's PlayerTick.
	void TickSubsystems(float DeltaTime);

private:
	UPROPERTY()
	TArray<UObject*> Subsystems;
};
