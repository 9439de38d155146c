#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PaperSpriteComponent.h"
#include "PlayerMinimapSprites.generated.h"

class APlayerController;

// The player's marks on the minimap: an arrow over the pawn pointing where the pawn faces and a
// vision cone over it pointing where the camera looks. Only their place on the ground and their
// yaw follow; their height, pitch and roll are content's.
UCLASS()
class APlayerMinimapSprites : public AActor
{
	GENERATED_BODY()

public:
	APlayerMinimapSprites();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

private:
	UPROPERTY(EditAnywhere)
	UPaperSpriteComponent* ArrowSprite = nullptr;

	UPROPERTY(EditAnywhere)
	UPaperSpriteComponent* VisionConeSprite = nullptr;

	// Player 0's controller, found when play begins.
	TWeakObjectPtr<APlayerController> PlayerController;
};
