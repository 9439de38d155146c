/*
 * Assembles a character from a capsule, a mesh and a movement component, and passes on its events
 * and montage calls. Landing and movement mode changes are broadcast to delegates, while the
 * montage methods go to the mesh's animation instance and do nothing if there is none.
 */
#include "GameFramework/Character.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"

FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

ACharacter::ACharacter()
{
	// The capsule comes first because it is the root: the mesh attaches to it, and the movement
	// component moves it.
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	CapsuleComponent->InitCapsuleSize(34.0f, 88.0f);
	CapsuleComponent->SetCollisionProfileName(FName(TEXT("Pawn")));
	RootComponent = CapsuleComponent.Get();

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
	Mesh->SetupAttachment(CapsuleComponent);
	Mesh->SetCollisionObjectType(ECC_Pawn);

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	CharacterMovement->UpdatedComponent = CapsuleComponent.Get();
}

// Only records the request; CanJump is not consulted here.
void ACharacter::Jump()
{
	bPressedJump = true;
}

void ACharacter::StopJumping()
{
	bPressedJump = false;
}

// False in the air, so there is no second jump before landing, and false while movement is
// inactive.
bool ACharacter::CanJump() const
{
	return CharacterMovement && CharacterMovement->IsMovingOnGround() && CharacterMovement->IsActive();
}

void ACharacter::Landed(const FHitResult& Hit)
{
	LandedDelegate.Broadcast(Hit);
}

void ACharacter::OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode)
{
	MovementModeChangedDelegate.Broadcast(this, PrevMovementMode, PreviousCustomMode);
}

// Returns the montage's duration, or 0 if there is nothing to play it on.
float ACharacter::PlayAnimMontage(UAnimMontage* AnimMontage, float InPlayRate, FName StartSectionName)
{
	UAnimInstance* Instance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	if (Instance == nullptr || AnimMontage == nullptr)
	{
		return 0.0f;
	}
	const float Duration = Instance->Montage_Play(AnimMontage, InPlayRate, EMontagePlayReturnType::Duration);
	// The section jump applies to a montage that is playing, so it follows a successful
	// Montage_Play.
	if (Duration > 0.0f && !StartSectionName.IsNone())
	{
		Instance->Montage_JumpToSection(StartSectionName, AnimMontage);
	}
	return Duration;
}

void ACharacter::StopAnimMontage(UAnimMontage* AnimMontage)
{
	UAnimInstance* Instance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	if (Instance)
	{
		// Without a montage the call passes null and a blend-out time of 0.
		Instance->Montage_Stop(AnimMontage ? AnimMontage->BlendOutTime : 0.0f, AnimMontage);
	}
}

UAnimMontage* ACharacter::GetCurrentMontage() const
{
	UAnimInstance* Instance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	return Instance ? Instance->GetCurrentActiveMontage() : nullptr;
}
