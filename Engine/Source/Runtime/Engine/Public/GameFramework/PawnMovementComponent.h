#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

// Movement of a pawn: it moves by the movement input the pawn gathered since the last step.
UCLASS(Abstract)
class UPawnMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	APawn* GetPawnOwner() const;

	// The pawn's pending movement input, taken (the pawn's is cleared).
	FVector ConsumeInputVector();
};
