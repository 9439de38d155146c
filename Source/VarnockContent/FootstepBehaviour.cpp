#include "Behaviour.h"
#include "Gameplay/ABP_CharacterBase.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <cmath>

// A character's animation instance, every animation update:
// - its locomotion variables from the character it animates: Character, CharacterVelocity,
//   MoveSpeed (on the ground plane), MoveDir (degrees between the facing and the way it moves),
//   bIsMoving, bIsFalling;
// - the footsteps: while the character walks on the ground, one step every StepSeconds of game
//   time, the feet in turn (MainFootIsRight says which one stepped last), each through
//   PlaySoundStep with the foot's socket, so it sounds of the ground under it.
// The hero's animation blueprint runs it after the combo watch of its attacks
// ("HeroAnimationUpdate", CombatBehaviour.cpp).
namespace
{
	constexpr float StepSeconds = 0.4f;
	// Slower than this, the character stands.
	constexpr double MovingSpeed = 10.0;

	// PlaySoundStep and the feet's socket names are the blueprint's to use, not the world's.
	void PlayStep(UABP_CharacterBase* Anim, bool bRightFoot)
	{
		FString Socket;
		UFunction* Step = Anim->FindFunction(FName(TEXT("PlaySoundStep")));
		if (Step == nullptr || !Blueprint::GetPropertyAsText(Anim, bRightFoot ? TEXT("RightFoot") : TEXT("LeftFoot"), Socket))
		{
			return;
		}
		struct FStepParms
		{
			FName socketToGetLocation;
		} Parms{FName(*Socket)};
		Anim->ProcessEvent(Step, &Parms);
	}
}

void AnimateCharacterMovement(UObject* AnimInstance, float DeltaSeconds)
{
	UABP_CharacterBase* Anim = Cast<UABP_CharacterBase>(AnimInstance);
	ACharacter* Character = Anim != nullptr ? Cast<ACharacter>(Anim->TryGetPawnOwner()) : nullptr;
	UWorld* World = Character != nullptr ? Character->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	const FVector Velocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
	Anim->Character = Character;
	Anim->CharacterVelocity = Velocity;
	Anim->MoveSpeed = float(std::sqrt(Velocity.X * Velocity.X + Velocity.Y * Velocity.Y));
	Anim->bIsMoving = Anim->MoveSpeed > MovingSpeed;
	Anim->bIsFalling = Movement != nullptr && Movement->IsFalling();
	Anim->MoveDir = 0.0f;
	if (Anim->bIsMoving)
	{
		const double Heading = std::atan2(Velocity.Y, Velocity.X) * 180.0 / 3.14159265358979323846;
		Anim->MoveDir = float(FRotator::NormalizeAxis(Heading - Character->GetActorRotation().Yaw));
	}

	if (Anim->bIsMoving && !Anim->bIsFalling && BlowFalls(World, StepSeconds, DeltaSeconds))
	{
		const bool bRightFoot = Anim->MainFootIsRight < 0.5f;
		Anim->MainFootIsRight = bRightFoot ? 1.0f : 0.0f;
		PlayStep(Anim, bRightFoot);
	}
}
