#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "NiagaraSystem.h"
#include "NiagaraComponent.generated.h"

// One user parameter set on a component, as a test reads it.
struct FRecordedNiagaraParameter
{
	FName Name;
	FVector Vector = FVector::ZeroVector;
	float Float = 0.0f;
	FLinearColor Color = FLinearColor::Black;
};

// A particle effect in the world: what a player would see is kept as state (the system, whether
// it runs, the parameters content and game set). A system with a duration deactivates itself that
// long after it was activated, and a component set to auto destroy then goes with it.
UCLASS()
class UNiagaraComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UNiagaraComponent();

	UFUNCTION(BlueprintCallable)
	void SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters = true);
	UNiagaraSystem* GetAsset() const { return Asset; }

	void Activate(bool bReset = false) override;
	void Deactivate() override;
	UFUNCTION(BlueprintCallable)
	void ResetSystem() { Activate(true); }
	// How many times the effect was started.
	int32 GetActivationCount() const { return ActivationCount; }

	UFUNCTION(BlueprintCallable)
	void SetVariableVec3(FName InVariableName, FVector InValue);
	UFUNCTION(BlueprintCallable)
	void SetVariableFloat(FName InVariableName, float InValue);
	UFUNCTION(BlueprintCallable)
	void SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue);
	// The last value set for the name, or null.
	const FRecordedNiagaraParameter* FindParameter(FName InVariableName) const;

	UPROPERTY(EditAnywhere)
	bool bAutoDestroy = false;

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	FRecordedNiagaraParameter& Parameter(FName InVariableName);

	UPROPERTY(EditAnywhere)
	TObjectPtr<UNiagaraSystem> Asset;

	TArray<FRecordedNiagaraParameter> Parameters;
	float ActiveTime = 0.0f;
	int32 ActivationCount = 0;
};
