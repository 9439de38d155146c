/*
 * A plain object type whose only own state is one editable flag, initially false.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DamageType.generated.h"

UCLASS()
class UDamageType : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	bool bCausedByWorld = false;
};
