/*
 * Brings a player into the world in two stages. Login spawns the controller, ties it to the local
 * player and sets up its input. RestartPlayer then finds it a pawn: a placed one that waits for
 * player 0, or else a new one spawned at a player start. The choice of start and of pawn class
 * each sit in a method of their own, which the spawning path calls.
 */
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"

AGameModeBase::AGameModeBase()
{
	DefaultPawnClass = APawn::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	if (!IncomingName.IsEmpty())
	{
		const FName Tag(*IncomingName);
		for (APlayerStart* Start : World->GetActorsOfClass<APlayerStart>())
		{
			if (Start->PlayerStartTag == Tag)
			{
				return Start;
			}
		}
	}
	// A name that matches no tag is not an error; the player gets the usual start.
	return ChoosePlayerStart(Player);
}

AActor* AGameModeBase::ChoosePlayerStart(AController* Player)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	TArray<APlayerStart*> Starts = World->GetActorsOfClass<APlayerStart>();
	// The first start in the world's order wins. Null is allowed: SpawnDefaultPawnFor then uses
	// the world's origin.
	return Starts.IsEmpty() ? nullptr : Starts[0];
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
	return DefaultPawnClass.Get();
}

APlayerController* AGameModeBase::Login(const FString& Options, FString& ErrorMessage)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		ErrorMessage = TEXT("no world");
		return nullptr;
	}
	UClass* Class = PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APlayerController* PC = World->SpawnActor<APlayerController>(Class, FVector::ZeroVector, FRotator::ZeroRotator, Params);
	if (PC == nullptr)
	{
		ErrorMessage = TEXT("could not spawn the player controller");
		return nullptr;
	}
	// Without a game instance the controller is still returned, but has no local player.
	if (UGameInstance* GI = World->GetGameInstance())
	{
		ULocalPlayer* LP = GI->GetFirstGamePlayer();
		if (LP == nullptr)
		{
			LP = GI->CreateLocalPlayer();
		}
		LP->PlayerController = PC;
		PC->SetPlayer(LP);
	}
	// Comes after SetPlayer, so that input setup code can already reach the local player.
	PC->InitInputSystem();
	return PC;
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	UWorld* World = GetWorld();
	if (NewPlayer == nullptr || World == nullptr)
	{
		return;
	}
	// A placed pawn that player 0 takes over wins over the default pawn.
	if (Cast<APlayerController>(NewPlayer) != nullptr)
	{
		for (APawn* Placed : World->GetActorsOfClass<APawn>())
		{
			// Pawns that already have a controller are passed over, so a restart does not take
			// them away.
			if (Placed->AutoPossessPlayer == EAutoReceiveInput::Player0 && Placed->GetController() == nullptr)
			{
				NewPlayer->Possess(Placed);
				return;
			}
		}
	}
	RestartPlayerAtPlayerStart(NewPlayer, FindPlayerStart(NewPlayer));
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
	// If the spawn fails, the controller goes on without a new pawn.
	if (APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot))
	{
		NewPlayer->Possess(NewPawn);
	}
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
	UWorld* World = GetWorld();
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	if (World == nullptr || PawnClass == nullptr)
	{
		return nullptr;
	}
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	if (StartSpot != nullptr)
	{
		Location = StartSpot->GetActorLocation();
		// Only the yaw is taken, so a tilted start does not tilt the pawn.
		Rotation.Yaw = StartSpot->GetActorRotation().Yaw;
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	return World->SpawnActor<APawn>(PawnClass, Location, Rotation, Params);
}

int32 AGameModeBase::GetNumPlayers() const
{
	UWorld* World = GetWorld();
	return World ? World->GetPlayerControllers().Num() : 0;
}
