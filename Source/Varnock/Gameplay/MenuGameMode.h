#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "Sound/SoundBase.h"
#include "UI/MainMenuWidget.h"
#include "MenuGameMode.generated.h"

// The game mode of the menu level: the player gets interface-only input with the mouse cursor,
// the main menu is put on screen and the menu music starts. The menu lives in the viewport; the
// game mode keeps no hold on it.
UCLASS(config = Game)
class AMenuGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	void BeginPlay() override;

private:
	UPROPERTY(EditAnywhere)
	TSubclassOf<UMainMenuWidget> MainMenuWidgetClass;

	// Played once, as an interface sound, when the menu is shown.
	UPROPERTY(EditAnywhere)
	USoundBase* MenuMusic = nullptr;
};
