#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"
#include "Components/MeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Construction/Base_Trap.h"
#include "Construction_Visual.generated.h"

class ATurretSlot;
class AVarnockCharacter;

// The ghost of a trap where the construction component would build it. It measures its footprint
// when it is spawned; the two concrete previews (static and skeletal) then test every frame
// whether the trap may be built where they stand (support under the four corners, nothing in the
// way, the player's money, a free turret slot for turrets), colour their meshes with the answer
// and publish it in bCanBePlaced. The construction component spawns, moves, turns and destroys it.
UCLASS()
class AConstruction_Visual : public AActor
{
	GENERATED_BODY()

public:
	AConstruction_Visual();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USceneComponent* Root = nullptr;

	// The meshes' colour on a spot where the trap can be built, and on one where it cannot.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor ValidColor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor InvalidColor;

	// The trap's footprint: its bounds place the corners, and it is coloured with the answer.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UStaticMeshComponent* BoundsMesh = nullptr;

	// The answer of the latest test: the place input builds only when it is set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCanBePlaced = true;

	// The placement rule, copied from the trap class when the preview is spawned.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ETrapType TrapType = ETrapType::GroundTrap;

	// For a turret, the slot under the camera (written every frame); none elsewhere.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ATurretSlot* TurretSlot = nullptr;

	// The trap's purchase price, compared with the player's money.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Price = 0.0f;

	// The player whose money pays; without one no spot is valid.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AVarnockCharacter* Player = nullptr;

	// What stands in the preview's way; content keeps it. Any entry makes the spot invalid.
	UPROPERTY(BlueprintReadWrite)
	TArray<AActor*> OverlappingActors;

	// The footprint's world bounds when the preview was spawned (with zero rotation), so the box
	// extent is its half size along the preview's own axes.
	FBoxSphereBounds PreviewBounds;

	void Tick(float DeltaSeconds) override;

	// Puts the four corners at the footprint's corners, 5 units above the placement plane.
	void UpdateCorners();

	// The validity test, colouring Mesh and the footprint with its answer.
	void UpdateValidity(UMeshComponent* Mesh);

protected:
	void BeginPlay() override;

	// The concrete previews' "Mesh", which shows the trap: no collision, on the root.
	template <typename TMesh>
	TMesh* CreatePreviewMesh()
	{
		TMesh* Mesh = CreateDefaultSubobject<TMesh>(TEXT("Mesh"));
		Mesh->SetCollisionProfileName(FName(TEXT("NoCollision")));
		Mesh->SetupAttachment(GetRootComponent());
		return Mesh;
	}

	// The footprint's corners, from which the support probes start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USceneComponent* UpRight = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USceneComponent* UpLeft = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USceneComponent* DownRight = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USceneComponent* DownLeft = nullptr;

	// The latest probes, corner by corner: whether each met support, and where each ended.
	bool bUpLeftHit = false;
	bool bUpRightHit = false;
	bool bDownLeftHit = false;
	bool bDownRightHit = false;
	FVector UpLeftProbeEnd = FVector::ZeroVector;
	FVector UpRightProbeEnd = FVector::ZeroVector;
	FVector DownLeftProbeEnd = FVector::ZeroVector;
	FVector DownRightProbeEnd = FVector::ZeroVector;

private:
	UPROPERTY()
	UWorld* World = nullptr;

	// Whether something that blocks world-static traces lies within 5 units under the corner.
	bool ProbeCorner(const USceneComponent* Corner, FVector& OutProbeEnd) const;
	// Whether the player can pay Price.
	bool PlayerCanPay() const;
};
