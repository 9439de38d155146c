#pragma once

#include "CoreMinimal.h"
#include "Construction/Construction_Visual.h"
#include "Components/SkeletalMeshComponent.h"
#include "Construction_Visual_Skeletal.generated.h"

// A preview that shows its trap with a skeletal mesh.
UCLASS()
class AConstruction_Visual_Skeletal : public AConstruction_Visual
{
	GENERATED_BODY()

public:
	AConstruction_Visual_Skeletal();

	// The trap itself.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	USkeletalMeshComponent* Mesh = nullptr;

	void Tick(float DeltaSeconds) override;

protected:
	void BeginPlay() override;
};
