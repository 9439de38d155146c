#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SpringArmComponent.generated.h"

// A camera boom: its socket SocketName sits TargetArmLength behind the component along the
// arm's rotation (the pawn's control rotation with bUsePawnControlRotation, else the
// component's own), moved by SocketOffset in the arm's frame and TargetOffset in the world's.
// What is attached at the socket (the follow camera) takes that place and the arm's rotation.
// The arm does not shorten against walls: bDoCollisionTest is kept for content only.
UCLASS()
class USpringArmComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	USpringArmComponent();

	// The name of the arm's end.
	static const FName SocketName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float TargetArmLength = 300.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector SocketOffset = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector TargetOffset = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ProbeSize = 12.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDoCollisionTest = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bUsePawnControlRotation = false;

	// The arm's rotation in the world.
	FRotator GetTargetRotation() const;

	FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;
	bool DoesSocketExist(FName InSocketName) const override { return InSocketName == SocketName; }
	bool HasAnySockets() const override { return true; }
};
