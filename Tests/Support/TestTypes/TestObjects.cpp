/*
 * Counts and logs what the engine does to test actors and pawns, for tests to compare afterwards.
 * The log and the hook are statics shared by the whole process, so they outlast a world until a
 * test clears them.
 */
#include "TestObjects.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/PropertyTypes.h"

ATestActor::ATestActor()
{
	PrimaryActorTick.bCanEverTick = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ATestActor::DestroySelf(int32 Unused)
{
	Destroy();
}

void ATestActor::BeginPlay()
{
	Super::BeginPlay();
	++BeginPlays;
	BeginPlayLog().Add(GetName());
	if (BeginPlayHook())
	{
		// Runs last, so the hook finds this actor already counted and logged.
		BeginPlayHook()(this);
	}
}

void ATestActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++Ticks;
}

void ATestActor::EndPlay(const EEndPlayReason::Type Reason)
{
	++EndPlays;
	Super::EndPlay(Reason);
}

TArray<FString>& ATestActor::BeginPlayLog()
{
	static TArray<FString> Log;
	return Log;
}

TFunction<void(ATestActor*)>& ATestActor::BeginPlayHook()
{
	static TFunction<void(ATestActor*)> Hook;
	return Hook;
}

ATestPawn::ATestPawn()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ATestPawn::BeginPlay()
{
	Super::BeginPlay();
	bPossessedBeforeBeginPlay = GetController() != nullptr;
	ATestActor::BeginPlayLog().Add(GetName());
}

void ATestPawn::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	++Possessions;
}

ATestCommandActor::ATestCommandActor()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATestCommandActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (CommandOnTick.IsEmpty())
	{
		return;
	}
	const FString Command = CommandOnTick;
	// Cleared before the command runs, so one command is issued once, whatever it does to the
	// level.
	CommandOnTick.Empty();
	UWorld* World = GetWorld();
	APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
	if (Player != nullptr)
	{
		Answer = Player->ConsoleCommand(Command, false);
		// The world's validity is tested before it is asked anything, as the command may have
		// ended it.
		bWorldStoodAfterCommand = IsValid(World) && !World->HasEnded() && IsValid(this);
	}
}

void UTestHolder::AddReferencedObjects(FReferenceCollector& Collector)
{
	UObject::AddReferencedObjects(Collector);
	// Reported is no property, so this call is how the collector learns of it.
	Collector.AddReferencedObject(Reported);
}
