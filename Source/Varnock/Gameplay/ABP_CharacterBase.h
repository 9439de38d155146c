#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "GameFramework/Character.h"
#include "Gameplay/SoundStepsReference.h"
#include "ABP_CharacterBase.generated.h"

// The native side of the characters' animation blueprints. The blueprint fills the locomotion
// variables and Character itself; the native side plays footsteps: PlaySoundStep, called by the
// blueprint on each step with a foot's socket, finds the ground under the character and asks the
// play level's game mode to sound it at the foot. Nothing runs per frame natively.
UCLASS()
class UABP_CharacterBase : public UAnimInstance
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MoveSpeed = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MoveDir = 0.0f;

	// Which foot leads, as a float the graph blends on.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float MainFootIsRight = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsFalling = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bIsMoving = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector CharacterVelocity = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HealthPercentage = 0.0f;

	// The character animated; set by the blueprint, only read natively.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ACharacter* Character = nullptr;

	// The ground 150 units straight below the character's location, on the footstep trace
	// channel, the character itself left out. No ground, a ground without a physical material
	// or a surface the game does not tell apart is NONE.
	EGroundType GetGroundType() const;

protected:
	// Socket names of the feet, for the blueprint to pass to PlaySoundStep.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName LeftFoot;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName RightFoot;

	// One footstep at the named socket of the character's mesh (the mesh itself for a name that
	// is no socket). Silent outside a play level and without a character or mesh.
	UFUNCTION(BlueprintCallable)
	void PlaySoundStep(const FName& socketToGetLocation);

	UFUNCTION(BlueprintCallable)
	void UpdateHealthPercentage(const float newPercentage);
};
