#pragma once

#include "CoreMinimal.h"
#include "Construction/Construction_Visual.h"
#include "Components/StaticMeshComponent.h"
#include "Construction_Visual_Static.generated.h"

// A preview that shows its trap with a static mesh.
UCLASS()
class AConstruction_Visual_Static : public AConstruction_Visual
{
	GENERATED_BODY()

public:
	AConstruction_Visual_Static();

	// The trap itself.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* Mesh = nullptr;

	void Tick(float DeltaSeconds) override;

protected:
	void BeginPlay() override;
};
