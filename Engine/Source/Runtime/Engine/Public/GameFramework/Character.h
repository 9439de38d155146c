#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

// A pawn that walks: its capsule, mesh and movement come with the character module of the game.
UCLASS()
class ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();
};
