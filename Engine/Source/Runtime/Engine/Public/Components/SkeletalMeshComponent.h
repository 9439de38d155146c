#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Animation/AnimInstance.h"
#include "Templates/SubclassOf.h"
#include "SkeletalMeshComponent.generated.h"

// A skinned mesh: its sockets come from its mesh asset, and its animation instance (made from
// AnimClass when the component begins play) is advanced every tick of the component, which
// plays montages and raises their notify windows.
UCLASS()
class USkeletalMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent();

	UPROPERTY(EditAnywhere)
	TObjectPtr<USkeletalMesh> SkeletalMeshAsset;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UAnimInstance> AnimClass;

	void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true) { SkeletalMeshAsset = NewMesh; }
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SkeletalMeshAsset = NewMesh; }
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMeshAsset; }

	// Replaces the animation instance with one of the class (none for a null class).
	void SetAnimInstanceClass(UClass* NewClass);
	// The animation instance, or null when the mesh has no animation class (or has not begun play).
	UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
	// Makes the animation instance from AnimClass if there is none yet.
	void InitAnim();
	// Advances what the mesh plays by DeltaTime; the component's tick calls it.
	void TickAnimation(float DeltaTime);

	FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;
	bool DoesSocketExist(FName InSocketName) const override;
	bool HasAnySockets() const override;

	// The animation instance is made when the component gets ready, before any actor begins play
	// (so another actor's BeginPlay finds it), or at its own BeginPlay when it was not made then.
	void InitializeComponent() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	UPROPERTY(Transient)
	TObjectPtr<UAnimInstance> AnimScriptInstance;
};
