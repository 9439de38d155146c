#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Camera/CameraActor.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "MenuPawn.generated.h"

// The player's pawn in the menu level. It holds the five cameras of the menu scene, one per page
// plus the one flown to before a level opens, and the camera transition component through which
// the main menu moves the view between them. At the start of play the view cuts to the main
// camera. The cameras are level actors assigned on the placed pawn; unset ones are passed to
// the blends as they are.
UCLASS()
class AMenuPawn : public APawn
{
	GENERATED_BODY()

public:
	AMenuPawn();

	void BeginPlay() override;

	// A one-second linear flight to LevelCamera, whatever blend the component uses for pages;
	// its end is the component's, so OnTransitionEnd is raised when it lands.
	void DoTransitionToLevelCamera();

	UCameraTransitionComponent* GetCameraTransitionComponent() const { return CameraTransitionComponent; }
	ACameraActor* GetMainCamera() const { return MainCamera; }
	ACameraActor* GetMapCamera() const { return MapCamera; }
	ACameraActor* GetLevelCamera() const { return LevelCamera; }
	ACameraActor* GetSettingsCamera() const { return SettingsCamera; }
	ACameraActor* GetCreditsCamera() const { return CreditsCamera; }

private:
	UPROPERTY(EditAnywhere)
	UCameraTransitionComponent* CameraTransitionComponent = nullptr;

	// The view of the main page, and the start-up view.
	UPROPERTY(EditAnywhere)
	ACameraActor* MainCamera = nullptr;

	UPROPERTY(EditAnywhere)
	ACameraActor* MapCamera = nullptr;

	// Flown to before a level opens.
	UPROPERTY(EditAnywhere)
	ACameraActor* LevelCamera = nullptr;

	UPROPERTY(EditAnywhere)
	ACameraActor* SettingsCamera = nullptr;

	UPROPERTY(EditAnywhere)
	ACameraActor* CreditsCamera = nullptr;
};
