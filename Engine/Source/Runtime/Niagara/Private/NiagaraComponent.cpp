/*
 * Keeps an effect as plain state: asset, active flag, running time and named parameters.
 * Activation zeroes the time, and ticks add to it until the asset's duration ends the effect.
 * Parameters are only stored and looked up, and changing the asset clears them unless told
 * otherwise.
 */
#include "NiagaraComponent.h"
#include "NiagaraActor.h"
#include "GameFramework/Actor.h"

UNiagaraComponent::UNiagaraComponent()
{
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = true;
	SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void UNiagaraComponent::SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters)
{
	Asset = InAsset;
	if (bResetExistingOverrideParameters)
	{
		Parameters.Reset();
	}
}

void UNiagaraComponent::Activate(bool bReset)
{
	if (IsActive() && !bReset)
	{
		return;
	}
	bIsActive = true;
	ActiveTime = 0.0f;
	++ActivationCount;
}

void UNiagaraComponent::Deactivate()
{
	bIsActive = false;
}

void UNiagaraComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// A duration of 0 or less means no time limit: such an effect runs until something deactivates
	// it.
	if (!IsActive() || !Asset || Asset->Duration <= 0.0f)
	{
		return;
	}
	ActiveTime += DeltaTime;
	if (ActiveTime < Asset->Duration)
	{
		return;
	}
	Deactivate();
	if (bAutoDestroy)
	{
		AActor* Owner = GetOwner();
		// An ANiagaraActor is there for its effect and goes whole; any other owner stays and loses
		// just this component.
		if (Owner != nullptr && Owner->IsA(ANiagaraActor::StaticClass()))
		{
			Owner->Destroy();
		}
		else
		{
			DestroyComponent();
		}
	}
}

// Finds or adds the entry. The reference points into the array, so a later add can leave it
// dangling; the setters use it at once.
FRecordedNiagaraParameter& UNiagaraComponent::Parameter(FName InVariableName)
{
	for (FRecordedNiagaraParameter& P : Parameters)
	{
		if (P.Name == InVariableName)
		{
			return P;
		}
	}
	FRecordedNiagaraParameter P;
	P.Name = InVariableName;
	Parameters.Add(P);
	return Parameters.Last();
}

void UNiagaraComponent::SetVariableVec3(FName InVariableName, FVector InValue)
{
	Parameter(InVariableName).Vector = InValue;
}

void UNiagaraComponent::SetVariableFloat(FName InVariableName, float InValue)
{
	Parameter(InVariableName).Float = InValue;
}

void UNiagaraComponent::SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue)
{
	Parameter(InVariableName).Color = InValue;
}

const FRecordedNiagaraParameter* UNiagaraComponent::FindParameter(FName InVariableName) const
{
	for (const FRecordedNiagaraParameter& P : Parameters)
	{
		if (P.Name == InVariableName)
		{
			return &P;
		}
	}
	return nullptr;
}

ANiagaraActor::ANiagaraActor()
{
	NiagaraComponent = CreateDefaultSubobject<UNiagaraComponent>(TEXT("NiagaraComponent0"));
	RootComponent = NiagaraComponent.Get();
}
