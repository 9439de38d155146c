#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundConcurrency.generated.h"

// How many sounds of a group may play at once.
UCLASS()
class USoundConcurrency : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	int32 MaxCount = 16;
};
