#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NiagaraComponent.h"
#include "NiagaraActor.generated.h"

// An actor that only holds a particle effect (its root).
UCLASS()
class ANiagaraActor : public AActor
{
	GENERATED_BODY()

public:
	ANiagaraActor();

	UNiagaraComponent* GetNiagaraComponent() const { return NiagaraComponent; }

private:
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UNiagaraComponent> NiagaraComponent;
};
