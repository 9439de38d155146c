#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "EngineBaseTypes.generated.h"

UENUM()
enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

UENUM()
enum ETickingGroup
{
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
	TG_LastDemotable,
	TG_NewlySpawned,
};

// How and whether something ticks. bCanEverTick is read once, when the owner begins play: a
// thing that can never tick is never registered.
USTRUCT()
struct FTickFunction
{
	GENERATED_BODY()

	UPROPERTY()
	uint8 bCanEverTick : 1;
	UPROPERTY()
	uint8 bStartWithTickEnabled : 1;
	UPROPERTY()
	uint8 bTickEvenWhenPaused : 1;
	UPROPERTY()
	uint8 bAllowTickOnDedicatedServer : 1;
	UPROPERTY()
	float TickInterval = 0.0f;

	TEnumAsByte<ETickingGroup> TickGroup = TG_PrePhysics;

	FTickFunction() : bCanEverTick(false), bStartWithTickEnabled(true), bTickEvenWhenPaused(false), bAllowTickOnDedicatedServer(true) {}

	void SetTickFunctionEnable(bool bInEnabled) { bTickEnabled = bInEnabled; }
	bool IsTickFunctionEnabled() const { return bTickEnabled; }
	// Set up when the owner begins play.
	void RegisterTickFunction() { bRegistered = bCanEverTick; bTickEnabled = bCanEverTick && (bStartWithTickEnabled || bTickEnabled); }
	bool IsTickFunctionRegistered() const { return bRegistered; }

	// Time carried between ticks when TickInterval is set.
	float AccumulatedTime = 0.0f;

private:
	bool bTickEnabled = false;
	bool bRegistered = false;
};

USTRUCT()
struct FActorTickFunction : public FTickFunction
{
	GENERATED_BODY()
};

USTRUCT()
struct FActorComponentTickFunction : public FTickFunction
{
	GENERATED_BODY()
};
