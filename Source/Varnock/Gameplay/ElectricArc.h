#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"
#include "NiagaraComponent.h"
#include "ElectricArc.generated.h"

// The glider rope: an effect between two points. Content places and animates it.
UCLASS()
class AElectricArc : public AActor
{
	GENERATED_BODY()

public:
	AElectricArc();

	void Tick(float DeltaSeconds) override;

protected:
	// A parameter name for content; the game does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FString VectorParameterName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USceneComponent* startPos = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	USceneComponent* endPos = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UNiagaraComponent* niagaraComponent = nullptr;
};
