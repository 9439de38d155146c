/*
 * Cuts the menu view to the main camera at the start of play and starts the flight to the level
 * camera on request. Both work on the camera transition component, but the flight sets the blend
 * on the player controller itself.
 */
#include "Gameplay/MenuPawn.h"
#include "Components/SceneComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

AMenuPawn::AMenuPawn()
{
	PrimaryActorTick.bCanEverTick = false;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(
		TEXT("La racine parce que sinon et bah ça marche pas beaucoup trop (en vrai si ça marchait j'avais juste oublié un petit truc")));
	CameraTransitionComponent = CreateDefaultSubobject<UCameraTransitionComponent>(TEXT("CameraTransitionComponent"));
}

void AMenuPawn::BeginPlay()
{
	Super::BeginPlay();
	// A cut: no transition runs, so nothing hears an end.
	if (CameraTransitionComponent)
	{
		CameraTransitionComponent->DoTransition(MainCamera, 0.0f);
	}
}

void AMenuPawn::DoTransitionToLevelCamera()
{
	if (CameraTransitionComponent == nullptr)
	{
		return;
	}
	APlayerController* Controller = UGameplayStatics::GetPlayerController(CameraTransitionComponent, 0);
	if (Controller == nullptr)
	{
		return;
	}
	// This blend bypasses the component's DoTransition, so its countdown is set by hand. Keep it
	// equal to the blend time below, or the end is reported before or after the camera lands.
	CameraTransitionComponent->RemainingTransitionTime = 1.0f;
	Controller->SetViewTargetWithBlend(LevelCamera, 1.0f, VTBlend_Linear, CameraTransitionComponent->BlendExp, CameraTransitionComponent->bLockOutgoing);
}
