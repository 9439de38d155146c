#pragma once

// When a key's state makes its action fire. Triggers are data assets that mappings and actions
// list ({"Class": "InputTriggerPressed"}); the input processing that reads them keeps the state
// of each mapping itself (how long a key has been held), so one trigger asset can serve many
// mappings. A mapping with no trigger fires while its key is down. These small classes of one
// family share a header, as content names them together.

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputTriggers.generated.h"

UCLASS(Abstract)
class UInputTrigger : public UDataAsset
{
	GENERATED_BODY()

public:
	// How far a key (or axis) must be actuated to count as down.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ActuationThreshold = 0.5f;
};

// Fires every frame while the key is down.
UCLASS()
class UInputTriggerDown : public UInputTrigger
{
	GENERATED_BODY()
};

// Fires once, in the frame the key goes down.
UCLASS()
class UInputTriggerPressed : public UInputTrigger
{
	GENERATED_BODY()
};

// Fires once, in the frame the key comes up.
UCLASS()
class UInputTriggerReleased : public UInputTrigger
{
	GENERATED_BODY()
};

// Fires once the key has been held for HoldTimeThreshold seconds: once, or every frame after.
UCLASS()
class UInputTriggerHold : public UInputTrigger
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HoldTimeThreshold = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsOneShot = false;
};
