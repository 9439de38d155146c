#include "Gameplay/MenuGameMode.h"
#include "GameFramework/PlayerController.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

void AMenuGameMode::BeginPlay()
{
	Super::BeginPlay();
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return;
	}
	Controller->SetInputMode(FInputModeUIOnly());
	Controller->SetShowMouseCursor(true);

	// No menu, no music: without its widget the level is only a scene.
	UMainMenuWidget* Menu = CreateWidget<UMainMenuWidget>(Controller, MainMenuWidgetClass);
	if (Menu == nullptr)
	{
		return;
	}
	Menu->AddToViewport(0);
	UGameplayStatics::PlaySound2D(GetWorld(), MenuMusic, 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
}
