#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "VisualSpline.generated.h"

// The native base of the blueprint that draws a path; the drawing is content.
UCLASS()
class AVisualSpline : public AActor
{
	GENERATED_BODY()

public:
	AVisualSpline();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
};
