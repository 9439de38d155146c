#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NiagaraSystem.generated.h"

// A particle effect asset. Nothing is drawn; a system only says how long one run lasts.
UCLASS()
class UNiagaraSystem : public UObject
{
	GENERATED_BODY()

public:
	// Seconds of one run; 0 or less: it runs until deactivated.
	UPROPERTY(EditAnywhere)
	float Duration = 0.0f;
};
