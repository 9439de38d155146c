/*
 * Takes small worlds through spawning, level start, ticking, timers, attachment, possession and
 * class loading, and checks the state each step leaves behind. Every test builds its own
 * FTestWorld. Actors placed before StartPlay begin play with the level, while those spawned later
 * do so inside the spawn call, so the order of those calls decides what a test sees. The evidence
 * is mostly in counters on the test actor and pawn, such as BeginPlays, Ticks, TimerCalls and
 * Possessions, read after time is advanced by hand. The begin-play log and the engine's screen
 * messages are shared beyond a single world, so the tests that count them empty them first.
 */
#include "TestObjects.h"
#include "TestWorld.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerStart.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/ConstructorHelpers.h"

#include <gtest/gtest.h>

TEST(World, SpawnAfterBeginPlayRunsBeginPlayInsideTheCall)
{
	FTestWorld World;
	ATestActor* Placed = World.Place<ATestActor>();
	EXPECT_EQ(Placed->BeginPlays, 0) << "placed actors wait for the level to start";
	World.StartPlay();
	EXPECT_EQ(Placed->BeginPlays, 1);
	// 720 degrees is the same facing as 0, so a normalizing store would hand back 0 and fail the
	// exact comparison below.
	const FRotator Odd(0.0, 720.0, 0.0);
	ATestActor* Spawned = World.Spawn<ATestActor>(ATestActor::StaticClass(), FVector(1, 2, 3), Odd);
	ASSERT_NE(Spawned, nullptr);
	// No tick lies between the spawn and this check, so BeginPlay must have run before Spawn
	// returned.
	EXPECT_EQ(Spawned->BeginPlays, 1);
	EXPECT_EQ(Spawned->GetActorLocation(), FVector(1, 2, 3));
	EXPECT_EQ(Spawned->GetActorRotation().Yaw, 720.0) << "rotators are stored as given";
}

TEST(World, RefusedSpawnsReturnNull)
{
	FTestWorld World;
	World.StartPlay();
	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(World->SpawnActor(UTestObject::StaticClass()), nullptr) << "not an actor class";
	// Reports every spot as blocked, which leaves the outcome to the handling method:
	// DontSpawnIfColliding gives null, AlwaysSpawn gives an actor.
	World->SpawnBlockedOverride = [](UClass*, const FTransform&) { return true; };
	FActorSpawnParameters DontSpawn;
	DontSpawn.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
	EXPECT_EQ(World.Spawn<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, DontSpawn), nullptr);
	FActorSpawnParameters Always;
	Always.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	EXPECT_NE(World.Spawn<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Always), nullptr);
	FActorSpawnParameters Named;
	Named.Name = FName(TEXT("Unique"));
	// The override above is still in place and this spawn succeeds, so the null from the next one
	// comes from the repeated name and not from the blocked spot.
	EXPECT_NE(World.Spawn<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Named), nullptr);
	EXPECT_EQ(World.Spawn<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Named), nullptr) << "names are unique";
}

TEST(World, ActorsTickInSpawnOrderExceptWhilePaused)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* First = World.Spawn<ATestActor>();
	ATestActor* Second = World.Spawn<ATestActor>();
	// Turned off before the first tick, so the count must stay at exactly 0.
	Second->SetActorTickEnabled(false);
	World.Tick(3);
	EXPECT_EQ(First->Ticks, 3);
	EXPECT_EQ(Second->Ticks, 0);
	// Taken just before the pause. Game time must still equal it exactly two ticks later, while
	// real time must have passed it.
	const double Time = World->GetTimeSeconds();
	World->SetPaused(true);
	World.Tick(2);
	EXPECT_EQ(First->Ticks, 3);
	EXPECT_EQ(World->GetTimeSeconds(), Time) << "game time stops while paused";
	EXPECT_GT(World->GetRealTimeSeconds(), Time);
	// The world stays paused, so the step from 3 ticks to 4 can only come from this flag.
	First->SetTickableWhenPaused(true);
	World.Tick();
	EXPECT_EQ(First->Ticks, 4);
}

TEST(World, LifeSpanDestroysAfterItsTimeAndResettingRestartsIt)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* Actor = World.Spawn<ATestActor>();
	// A weak pointer can tell that the actor is gone without keeping it alive; reading the raw
	// pointer after destruction could not.
	TWeakObjectPtr<ATestActor> Weak(Actor);
	Actor->SetLifeSpan(1.0f);
	World.AdvanceSeconds(0.5);
	// Half of the first span is used up here. After the next 0.75 s, 1.25 s have passed since the
	// first call, which would have ended the first span, but only 0.75 s of the new one, leaving
	// 0.25 s. The last 0.3 s then runs past that.
	Actor->SetLifeSpan(1.0f);
	World.AdvanceSeconds(0.75);
	ASSERT_TRUE(Weak.IsValid()) << "the second call restarted the span";
	EXPECT_NEAR(Actor->GetLifeSpan(), 0.25f, 0.02f);
	World.AdvanceSeconds(0.3);
	EXPECT_FALSE(Weak.IsValid());
}

TEST(World, ActorIterationAndGameplayStaticsSkipDestroyedActors)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* A = World.Spawn<ATestActor>();
	ATestActor* B = World.Spawn<ATestActor>();
	// The first argument only serves to find the world. Both actors match, and the earlier one is
	// returned.
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(A, ATestActor::StaticClass()), A);
	A->Destroy();
	// With A destroyed, B has to serve as the context object as well as being the only match left.
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(B, ATestActor::StaticClass()), B);
	TArray<AActor*> All;
	UGameplayStatics::GetAllActorsOfClass(B, ATestActor::StaticClass(), All);
	EXPECT_EQ(All, (TArray<AActor*>{B}));
	int32 Count = 0;
	for (TActorIterator<ATestActor> It(World.Get()); It; ++It)
	{
		++Count;
	}
	EXPECT_EQ(Count, 1);
	// Without a context object there is no world to search, and the answer is null.
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(nullptr, ATestActor::StaticClass()), nullptr);
	EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(B), FString(TEXT("TestMap")));
}

TEST(World, SceneComponentsComposeTransformsAndVisibilityDoesNotPropagate)
{
	FTestWorld World;
	ATestActor* Parent = World.Place<ATestActor>(ATestActor::StaticClass(), FVector(100, 0, 0), FRotator(0, 90, 0));
	ATestActor* Child = World.Place<ATestActor>();
	Child->AttachToActor(Parent, FAttachmentTransformRules::KeepRelativeTransform);
	// The offset (10, 0, 0) turned by the parent's yaw of 90 becomes (0, 10, 0). Adding the
	// parent's (100, 0, 0) gives the world location (100, 10, 0).
	Child->GetRootComponent()->SetRelativeLocation(FVector(10, 0, 0));
	// Parent yawed 90 degrees: the child's local X points along world Y.
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(100, 10, 0), 1e-6));
	EXPECT_TRUE(Child->GetActorForwardVector().Equals(FVector(0, 1, 0), 1e-6));
	Parent->GetRootComponent()->SetVisibility(false);
	EXPECT_FALSE(Parent->GetRootComponent()->IsVisible());
	EXPECT_TRUE(Child->GetRootComponent()->IsVisible());
	// The child is still attached, so a world location has to be carried back through the parent's
	// transform. The relative location that gives (0, 0, 50) here is (0, 100, 50).
	Child->GetRootComponent()->SetWorldLocation(FVector(0, 0, 50));
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(0, 0, 50), 1e-6));
}

TEST(Timers, ReplacedClearedAndSilentForDestroyedObjects)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* Actor = World.Spawn<ATestActor>();
	FTimerManager& Timers = World->GetTimerManager();
	FTimerHandle Handle;
	// No first delay is given, so the first call is due after one full rate, as the remaining time
	// of 1 s shows.
	Timers.SetTimer(Handle, Actor, &ATestActor::Tick1, 1.0f, true);
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	EXPECT_NEAR(Timers.GetTimerRemaining(Handle), 1.0f, 1e-6f);
	// Re-setting the handle replaces the timer, with its new first delay.
	Timers.SetTimer(Handle, Actor, &ATestActor::Tick1, 1.0f, true, 0.5f);
	World.AdvanceSeconds(0.5);
	EXPECT_EQ(Actor->TimerCalls, 1);
	// Calls fall at 0.5, 1.5 and 2.5 s, three in all. Had the replaced timer lived on, its own
	// calls at 1 and 2 s would have made it five.
	World.AdvanceSeconds(2.0);
	EXPECT_EQ(Actor->TimerCalls, 3) << "looping every second after the first delay";
	// A rate of zero clears.
	Timers.SetTimer(Handle, Actor, &ATestActor::Tick1, 0.0f);
	// Clearing also resets the handle, and a handle without a timer reports -1 as its remaining
	// time, which cannot be mistaken for a timer that is due now.
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Timers.GetTimerRemaining(Handle), -1.0f);

	FTimerHandle Orphan;
	// One call due after 0.1 s, well within the 1 s advanced after the actor is destroyed, so an
	// unchanged count means it was dropped and not merely late.
	Timers.SetTimer(Orphan, Actor, &ATestActor::Tick1, 0.1f, false);
	// Rooted so that its memory outlives the collection and the count can still be read.
	TStrongObjectPtr<ATestActor> KeepMemory(Actor);
	Actor->Destroy();
	World.AdvanceSeconds(1.0);
	EXPECT_EQ(Actor->TimerCalls, 3) << "no timer fires for a destroyed object";
}

TEST(Timers, CallbacksMaySetTheirOwnTimerAgainAndTimersStopWhilePaused)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	FTimerManager& Timers = World->GetTimerManager();
	FTimerHandle Handle;
	int32 Fired = 0;
	TFunction<void()> Again;
	// Captures by reference, so the lambda reads Again, Handle and Fired as they are when it runs.
	// Those locals must outlive each firing, which they do because timers fire inside
	// AdvanceSeconds below.
	Again = [&]() {
		++Fired;
		if (Fired < 3)
		{
			// SetTimer is given a function to move from. Moving Again itself would leave nothing
			// to copy for the next round, so a copy is handed over.
			TFunction<void()> Copy = Again;
			Timers.SetTimer(Handle, MoveTemp(Copy), 0.25f, false);
		}
	};
	TFunction<void()> First = Again;
	Timers.SetTimer(Handle, MoveTemp(First), 0.25f, false);
	// The paused second is four times the delay and yet fires nothing. Once resumed, calls at
	// 0.25, 0.5 and 0.75 s fit into the next second, and the third sets no new timer.
	World->SetPaused(true);
	World.AdvanceSeconds(1.0);
	EXPECT_EQ(Fired, 0);
	World->SetPaused(false);
	World.AdvanceSeconds(1.0);
	EXPECT_EQ(Fired, 3);
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
}

TEST(GameFramework, LevelStartPossessesBeforeBeginPlayInSpawnOrder)
{
	FTestWorld World;
	// The log is static and may hold names from earlier tests, which would upset the count of 2
	// below.
	ATestActor::BeginPlayLog().Empty();
	// Its height of 200 and yaw of 45 differ from the defaults, so a pawn that ignored the start
	// would show.
	World.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(0, 0, 200), FRotator(0, 45, 0));
	World.Place<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("PlacedFirst")));
	World.StartPlay(nullptr, ATestPawn::StaticClass());
	APlayerController* PC = World.GetPlayerController();
	ASSERT_NE(PC, nullptr);
	ATestPawn* Pawn = Cast<ATestPawn>(World.GetPawn());
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->GetController(), PC);
	EXPECT_TRUE(Pawn->bPossessedBeforeBeginPlay);
	EXPECT_EQ(Pawn->Possessions, 1);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(0, 0, 200), 1e-6));
	EXPECT_EQ(Pawn->GetActorRotation().Yaw, 45.0) << "the pawn faces the way the start does";
	// The size is asserted first because the next lines index the log. The placed actor comes
	// before the pawn, which is created only when the level starts.
	ASSERT_EQ(ATestActor::BeginPlayLog().Num(), 2);
	EXPECT_STREQ(*ATestActor::BeginPlayLog()[0], "PlacedFirst");
	EXPECT_STREQ(*ATestActor::BeginPlayLog()[1], *Pawn->GetName());
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 0), PC);
	EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Pawn, 0), Pawn);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 1), nullptr);
	ASSERT_NE(PC->InputComponent.Get(), nullptr);
	ASSERT_NE(PC->GetLocalPlayer(), nullptr);
	EXPECT_EQ(PC->GetLocalPlayer()->PlayerController.Get(), PC);
}

TEST(GameFramework, PossessingNoneIsIgnoredAndIgnoreCountersStayAtOrAboveZero)
{
	FTestWorld World;
	World.StartPlay(nullptr, ATestPawn::StaticClass());
	APlayerController* PC = World.GetPlayerController();
	ATestPawn* Pawn = Cast<ATestPawn>(World.GetPawn());
	ASSERT_NE(Pawn, nullptr);
	PC->Possess(nullptr);
	// The 1 is the possession made at level start.
	EXPECT_EQ(Pawn->Possessions, 1) << "possessing none does not reach OnPossess";
	EXPECT_EQ(PC->GetPawn(), Pawn);
	// A release without a matching request must leave the counter at 0. If it fell to -1, the two
	// requests and one release that follow would end at 0 and the input would wrongly count as
	// accepted.
	PC->SetIgnoreMoveInput(false);
	EXPECT_FALSE(PC->IsMoveInputIgnored());
	PC->SetIgnoreMoveInput(true);
	PC->SetIgnoreMoveInput(true);
	PC->SetIgnoreMoveInput(false);
	EXPECT_TRUE(PC->IsMoveInputIgnored());
	PC->SetIgnoreMoveInput(false);
	EXPECT_FALSE(PC->IsMoveInputIgnored());
	PC->SetIgnoreLookInput(true);
	PC->AddYawInput(10.0f);
	World.Tick();
	EXPECT_EQ(PC->GetControlRotation().Yaw, 0.0) << "look input is ignored";
	PC->SetIgnoreLookInput(false);
	// The result is exactly 10 and not 20, so the input given while ignored was dropped and not
	// saved up.
	PC->AddYawInput(10.0f);
	World.Tick();
	EXPECT_EQ(PC->GetControlRotation().Yaw, 10.0);
	// Read without a tick in between, since the vector is pending input that movement may consume.
	Pawn->AddMovementInput(FVector(1, 0, 0), 1.0f);
	EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(1, 0, 0));
}

TEST(GameFramework, OnScreenMessagesAreRecordedAndKeyedMessagesReplaced)
{
	FTestWorld World;
	GEngine->ClearOnScreenDebugMessages();
	// Key -1 adds a new entry each time, while key 10 overwrites its own: two plus one makes
	// three.
	GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("one"));
	GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("two"));
	GEngine->AddOnScreenDebugMessage(10, 0.5f, FColor::Red, TEXT("keyed"));
	GEngine->AddOnScreenDebugMessage(10, 0.5f, FColor::Red, TEXT("keyed again"));
	ASSERT_EQ(GEngine->ScreenMessages.Num(), 3);
	EXPECT_STREQ(*GEngine->ScreenMessages[2].Message, "keyed again");
}

TEST(GameFramework, ClassFinderLoadsABlueprintByItsPackagePath)
{
	FTestWorld World;
	ConstructorHelpers::FClassFinder<AActor> Finder(TEXT("/Game/ContentTest/BP/BP_Tester"));
	ASSERT_TRUE(Finder.Succeeded());
	EXPECT_EQ(Finder.Class->GetName(), FString(TEXT("BP_Tester_C")));
	// Compares class pointers, so both ways of loading must lead to the same class object.
	EXPECT_EQ(StaticLoadClass(AActor::StaticClass(), nullptr, TEXT("/Game/ContentTest/BP/BP_Tester")), Finder.Class.Get());
	// The same path loads as an AActor above, so this failure is down to the base class and not to
	// a missing asset.
	ConstructorHelpers::FClassFinder<APawn> WrongBase(TEXT("/Game/ContentTest/BP/BP_Tester"));
	EXPECT_FALSE(WrongBase.Succeeded());
	ConstructorHelpers::FClassFinder<AActor> Missing(TEXT("/Game/ContentTest/BP/BP_Nowhere"));
	EXPECT_FALSE(Missing.Succeeded());
}

TEST(World, AComponentAddedDuringPlayBeginsPlayWithItsOwnSettings)
{
	FTestWorld World;
	World.StartPlay(nullptr, nullptr, false);
	ATestActor* Actor = World.Spawn<ATestActor>();
	// The mesh's constructor asks to tick: that must hold by the time it begins play.
	USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Actor);
	// The owner has already begun play, so NewObject alone brings the component into play; no
	// register call or tick comes first.
	EXPECT_TRUE(Mesh->HasBegunPlay());
	EXPECT_TRUE(Mesh->IsComponentTickEnabled());
	EXPECT_TRUE(Actor->GetComponentsList().Contains(Mesh));
}
