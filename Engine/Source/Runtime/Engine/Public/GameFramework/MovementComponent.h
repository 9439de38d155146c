#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "MovementComponent.generated.h"

// Moves a scene component of its actor (the root, unless told otherwise) by a velocity.
UCLASS(Abstract)
class UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent();

	// The component moved; the owner's root when none is set at BeginPlay.
	UPROPERTY()
	TObjectPtr<USceneComponent> UpdatedComponent;

	// Units per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Velocity = FVector::ZeroVector;

	void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) { UpdatedComponent = NewUpdatedComponent; }
	virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
	virtual float GetMaxSpeed() const { return 0.0f; }

	void BeginPlay() override;
};
