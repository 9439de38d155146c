#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameModeBase.generated.h"

class APawn;
class APlayerController;
class AController;
class APlayerStart;

// The rules of a level: which pawn and controller the player gets and where the pawn starts.
UCLASS(config = Game, Transient, NotPlaceable)
class AGameModeBase : public AActor
{
	GENERATED_BODY()

public:
	AGameModeBase();

	UPROPERTY(EditAnywhere)
	TSubclassOf<APawn> DefaultPawnClass;
	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerController> PlayerControllerClass;

	// The player start for the controller: the first one whose tag is IncomingName, else the
	// first one, else none.
	virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = TEXT(""));
	virtual AActor* ChoosePlayerStart(AController* Player);
	virtual UClass* GetDefaultPawnClassForController(AController* InController);

	// Level start: makes player 0's controller (with its input component), then gives it a pawn:
	// the placed pawn that auto-possesses player 0, or the default pawn at the player start.
	virtual APlayerController* Login(const FString& Options, FString& ErrorMessage);
	virtual void PostLogin(APlayerController* NewPlayer) {}
	virtual void RestartPlayer(AController* NewPlayer);
	virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
	virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) {}
	virtual void StartPlay() {}

	int32 GetNumPlayers() const;
};
