#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/StaticMeshComponent.h"
#include "MySpline.generated.h"

// A path for enemies: the points they walk through, in order. The points are the static meshes
// that content puts on the actor, collected when it begins play.
UCLASS()
class AMySpline : public AActor
{
	GENERATED_BODY()

public:
	AMySpline();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UStaticMeshComponent*> ListPoint;
};
