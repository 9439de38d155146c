#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PaperSprite.generated.h"

// A flat picture asset: a region of a texture, drawn at a size in world units.
UCLASS()
class UPaperSprite : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TObjectPtr<UObject> SourceTexture;

	UPROPERTY(EditAnywhere)
	FVector2D SourceDimension = FVector2D(0.0, 0.0);

	UPROPERTY(EditAnywhere)
	float PixelsPerUnit = 1.0f;
};
