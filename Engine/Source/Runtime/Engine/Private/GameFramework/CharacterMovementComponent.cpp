/*
 * Moves a character's capsule once per movement step. PerformMovement takes the pending input and
 * jump, runs the walking or falling physics that the movement mode selects, turns the owner, then
 * checks the kill height. Both kinds of physics change the shared Velocity, move sideways through
 * MoveHorizontal and settle the height afterwards with FindFloor, whose answer also switches
 * between walking and falling. BeginPlay registers the step with the world and EndPlay removes it.
 */
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/DamageType.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"

namespace
{
	// Gravity of every world, in units per second squared.
	constexpr float DefaultGravityZ = -980.0f;

	// Current moved toward Target by at most MaxStep.
	FVector MoveTowards(const FVector& Current, const FVector& Target, double MaxStep)
	{
		const FVector Diff = Target - Current;
		const double Dist = Diff.Size();
		if (Dist <= MaxStep || Dist <= VN_SMALL_NUMBER)
		{
			return Target;
		}
		// With a distance of 500 and a MaxStep of 100 this goes a fifth of the way. Shorter
		// distances returned Target above, so the result never overshoots.
		return Current + Diff * (MaxStep / Dist);
	}

	FVector Horizontal(const FVector& V) { return FVector(V.X, V.Y, 0.0); }
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
	bAutoActivate = true;
}

const FCollisionQueryParams& UCharacterMovementComponent::GetMoveQueryParams() const
{
	static const FName TraceTag(TEXT("CharacterMovement"));
	const AActor* Owner = GetOwner();
	// The cached parameters are rebuilt only when the tag or the owner no longer fits. Ignoring
	// the owner matters because the traces start inside its own capsule.
	if (MoveQueryParams.TraceTag != TraceTag || MoveQueryParams.GetIgnoredActors().Num() != (Owner ? 1 : 0)
		|| (Owner && MoveQueryParams.GetIgnoredActors()[0] != Owner))
	{
		MoveQueryParams = FCollisionQueryParams(TraceTag, false, Owner);
	}
	return MoveQueryParams;
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
	return Cast<ACharacter>(GetOwner());
}

UCapsuleComponent* UCharacterMovementComponent::GetCapsule() const
{
	return Cast<UCapsuleComponent>(UpdatedComponent.Get());
}

float UCharacterMovementComponent::GetGravityZ() const
{
	return DefaultGravityZ * GravityScale;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	return IsMovingOnGround() || IsFalling() ? MaxWalkSpeed : 0.0f;
}

void UCharacterMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	// A nonzero id means the step is already registered; a second one would move the character
	// twice per step.
	if (World == nullptr || MovementStepId != 0)
	{
		return;
	}
	// The world keeps the callback, so it holds the component weakly and reports false once the
	// component is gone.
	TWeakObjectPtr<UCharacterMovementComponent> WeakThis(this);
	MovementStepId = World->AddMovementStep([WeakThis](float DeltaSeconds) {
		UCharacterMovementComponent* Self = WeakThis.Get();
		if (Self == nullptr)
		{
			return false;
		}
		Self->PerformMovement(DeltaSeconds);
		return true;
	});
}

void UCharacterMovementComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UWorld* World = GetWorld(); World != nullptr && MovementStepId != 0)
	{
		World->RemoveMovementStep(MovementStepId);
	}
	MovementStepId = 0;
	Super::EndPlay(EndPlayReason);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
	// The custom mode counts only under MOVE_Custom. Clearing it here keeps a stray value from
	// looking like a mode change below.
	if (NewMovementMode != MOVE_Custom)
	{
		NewCustomMode = 0;
	}
	if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
	{
		return;
	}
	const EMovementMode PrevMode = MovementMode;
	const uint8 PrevCustomMode = CustomMovementMode;
	// Both fields are set before the character is told, so its handler reads the new mode here and
	// gets the old one as arguments.
	MovementMode = NewMovementMode;
	CustomMovementMode = NewCustomMode;
	if (IsMovingOnGround())
	{
		Velocity.Z = 0.0;
	}
	if (ACharacter* Character = GetCharacterOwner())
	{
		Character->OnMovementModeChanged(PrevMode, PrevCustomMode);
	}
}

void UCharacterMovementComponent::PerformMovement(float DeltaSeconds)
{
	ACharacter* Character = GetCharacterOwner();
	if (Character == nullptr || !IsValid(Character) || Character->IsActorBeingDestroyed() || DeltaSeconds <= 0.0f)
	{
		return;
	}
	// Input is consumed before the active check, so what arrives while the component is inactive
	// does not pile up. A step with no time returns earlier and leaves it pending.
	FVector Input = Horizontal(ConsumeInputVector());
	// Input (1, 1) has length 1.41 and is cut to 1, so diagonals are no faster; a half push of 0.5
	// stays 0.5.
	const double InputSize = FMath::Min(Input.Size(), 1.0);
	const FVector InputDirection = Input.GetSafeNormal();
	if (!IsActive() || GetCapsule() == nullptr)
	{
		Acceleration = FVector::ZeroVector;
		Character->ClearJumpInput();
		CheckKillZ();
		return;
	}
	Acceleration = InputDirection * (InputSize * MaxAcceleration);

	// A jump asked for since the last step is taken now, from the ground only.
	if (Character->bPressedJump && Character->CanJump())
	{
		// A faster rise already under way is kept. The mode changes in the same step, so
		// PhysFalling below already carries the jump.
		Velocity.Z = FMath::Max(Velocity.Z, double(JumpZVelocity));
		SetMovementMode(MOVE_Falling);
	}
	Character->ClearJumpInput();

	if (IsMovingOnGround())
	{
		PhysWalking(DeltaSeconds, InputDirection, float(InputSize));
	}
	else if (IsFalling())
	{
		PhysFalling(DeltaSeconds, InputDirection);
	}
	// Handlers for landing and mode changes run inside the physics and may destroy the character
	// or this component.
	if (!IsValid(this) || !IsValid(Character))
	{
		return;
	}
	OrientToInput(DeltaSeconds, InputDirection);
	CheckKillZ();
}

void UCharacterMovementComponent::PhysWalking(float DeltaSeconds, const FVector& InputDirection, float InputSize)
{
	FVector Planar = Horizontal(Velocity);
	if (InputSize > 0.0f)
	{
		// With a MaxWalkSpeed of 600, an input of 0.5 asks for 300. Very small inputs are raised
		// to MinAnalogWalkSpeed.
		const float Speed = FMath::Max(MaxWalkSpeed * InputSize, MinAnalogWalkSpeed);
		Planar = MoveTowards(Planar, InputDirection * double(Speed), double(MaxAcceleration) * DeltaSeconds);
	}
	else
	{
		Planar = MoveTowards(Planar, FVector::ZeroVector, double(BrakingDecelerationWalking) * DeltaSeconds);
	}
	Velocity = Planar;

	const FVector Before = UpdatedComponent->GetComponentLocation();
	MoveHorizontal(Velocity * double(DeltaSeconds));

	UCapsuleComponent* Capsule = GetCapsule();
	const double HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const FVector Centre = UpdatedComponent->GetComponentLocation();
	FHitResult Floor;
	// Looking MaxStepHeight below the feet keeps the character on stairs and slopes going down; a
	// deeper drop starts a fall, which first moves in the next step.
	if (!FindFloor(Centre, MaxStepHeight, Floor))
	{
		SetMovementMode(MOVE_Falling);
		return;
	}
	// The trace starts at the centre, so it also finds floors above the feet. With Centre.Z 100,
	// half height 88 and MaxStepHeight 45, the feet are at 12: a floor at 50 is climbed, one at 60
	// is refused.
	const double Bottom = Centre.Z - HalfHeight;
	if (Floor.ImpactPoint.Z > Bottom + MaxStepHeight)
	{
		// A step too high to climb: the move is undone.
		UpdatedComponent->SetWorldLocation(Before);
		Velocity = FVector::ZeroVector;
		return;
	}
	UpdatedComponent->SetWorldLocation(FVector(Centre.X, Centre.Y, Floor.ImpactPoint.Z + HalfHeight));
}

void UCharacterMovementComponent::PhysFalling(float DeltaSeconds, const FVector& InputDirection)
{
	FVector Planar = Horizontal(Velocity);
	if (!InputDirection.IsZero())
	{
		const double Step = double(MaxAcceleration) * AirControl * DeltaSeconds;
		// A planar speed above MaxWalkSpeed becomes the target speed, so steering in the air turns
		// a fast character without slowing it to walking speed.
		const FVector Target = InputDirection * double(FMath::Max(MaxWalkSpeed, float(Planar.Size())));
		Planar = MoveTowards(Planar, Target, Step);
	}
	else
	{
		Planar = MoveTowards(Planar, FVector::ZeroVector, double(BrakingDecelerationFalling) * DeltaSeconds);
	}
	const double OldZ = Velocity.Z;
	const double NewZ = OldZ + double(GetGravityZ()) * DeltaSeconds;
	Velocity = FVector(Planar.X, Planar.Y, NewZ);
	// The mean of old and new speed gives the exact distance under constant gravity. From rest, at
	// -980 for 0.1 seconds, NewZ is -98 and Dz is -4.9.
	const double Dz = 0.5 * (OldZ + NewZ) * DeltaSeconds;

	MoveHorizontal(Planar * double(DeltaSeconds));

	const double HalfHeight = GetCapsule()->GetScaledCapsuleHalfHeight();
	// Read after the sideways move, so the ceiling and floor are looked for where the capsule now
	// stands.
	const FVector Centre = UpdatedComponent->GetComponentLocation();
	const FVector Target = Centre + FVector(0.0, 0.0, Dz);
	const FCollisionQueryParams& Params = GetMoveQueryParams();
	const ECollisionChannel Channel = GetCapsule()->GetCollisionObjectType();
	FHitResult Hit;
	if (Dz > 0.0)
	{
		// Rising: a ceiling stops the rise.
		if (GetWorld()->LineTraceSingleByChannel(Hit, Centre, Target + FVector(0.0, 0.0, HalfHeight), Channel, Params) && Hit.bBlockingHit)
		{
			// The capsule's top meets the ceiling, but the capsule is never pushed down. With
			// Centre.Z 100 and half height 88, a ceiling at 190 gives 102, while one at 180 leaves
			// it at 100.
			UpdatedComponent->SetWorldLocation(FVector(Centre.X, Centre.Y, FMath::Max(Centre.Z, Hit.ImpactPoint.Z - HalfHeight)));
			Velocity.Z = 0.0;
			return;
		}
		UpdatedComponent->SetWorldLocation(Target);
		return;
	}
	// The depth is this step's fall, so a floor counts only if the feet would reach it now.
	if (FindFloor(Centre, float(-Dz), Hit))
	{
		// Placed before ProcessLanded, so that the Landed handler sees the final position.
		UpdatedComponent->SetWorldLocation(FVector(Centre.X, Centre.Y, Hit.ImpactPoint.Z + HalfHeight));
		ProcessLanded(Hit);
		return;
	}
	UpdatedComponent->SetWorldLocation(Target);
}

void UCharacterMovementComponent::MoveHorizontal(const FVector& Delta)
{
	if (Delta.IsNearlyZero())
	{
		return;
	}
	UCapsuleComponent* Capsule = GetCapsule();
	const FVector Start = UpdatedComponent->GetComponentLocation();
	const FCollisionQueryParams& Params = GetMoveQueryParams();
	// The sphere of the capsule's radius at its centre meets walls, not the ground under it.
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(Capsule->GetScaledCapsuleRadius());
	const ECollisionChannel Channel = Capsule->GetCollisionObjectType();
	FVector Move = Delta;
	FHitResult Hit;
	bool bBlocked = GetWorld()->SweepSingleByChannel(Hit, Start, Start + Move, FQuat::Identity, Channel, Sphere, Params) && Hit.bBlockingHit;
	if (bBlocked && Hit.bStartPenetrating)
	{
		// Already touching (the last move ended against it): the part of the move into it is
		// lost, and what is left, away from it or along it, is swept past it.
		FVector Normal = Horizontal(Start - Hit.ImpactPoint).GetSafeNormal();
		// A contact straight above or below the centre has no horizontal direction, so the surface
		// normal is tried instead.
		if (Normal.IsNearlyZero())
		{
			Normal = Horizontal(Hit.ImpactNormal).GetSafeNormal();
		}
		LoseVelocityInto(Normal);
		// For Normal (1, 0, 0) and Move (-3, 4, 0) this is -3, and the move left over is (0, 4,
		// 0). A positive value points away from the wall and stays whole.
		const double MoveInto = FVector::DotProduct(Move, Normal);
		if (MoveInto < 0.0)
		{
			Move -= Normal * MoveInto;
		}
		if (Move.IsNearlyZero())
		{
			return;
		}
		// A separate copy, started afresh each time, keeps the touched component from being
		// ignored by later traces that use the shared parameters.
		PastContactQueryParams = Params;
		PastContactQueryParams.AddIgnoredComponent(Hit.Component.Get());
		bBlocked = GetWorld()->SweepSingleByChannel(Hit, Start, Start + Move, FQuat::Identity, Channel, Sphere, PastContactQueryParams) && Hit.bBlockingHit;
	}
	if (!bBlocked)
	{
		UpdatedComponent->SetWorldLocation(Start + Move);
		return;
	}
	// A Time of 0.25 on a 40 unit move goes 10 units; the rest is not slid along the wall in this
	// step. If the second sweep also starts in contact, the capsule stays put and only loses
	// velocity.
	if (!Hit.bStartPenetrating)
	{
		UpdatedComponent->SetWorldLocation(Start + Move * double(Hit.Time));
	}
	// The velocity into the wall is lost.
	LoseVelocityInto(Horizontal(Hit.ImpactNormal).GetSafeNormal());
}

void UCharacterMovementComponent::LoseVelocityInto(const FVector& Normal)
{
	// Normal must be of unit length or zero. A zero normal gives 0 here and leaves the velocity
	// alone.
	const double Into = FVector::DotProduct(Velocity, Normal);
	if (Into < 0.0)
	{
		Velocity -= Normal * Into;
	}
}

bool UCharacterMovementComponent::FindFloor(const FVector& Centre, float Depth, FHitResult& OutHit) const
{
	UCapsuleComponent* Capsule = GetCapsule();
	UWorld* World = GetWorld();
	if (Capsule == nullptr || World == nullptr)
	{
		return false;
	}
	const FVector End = Centre - FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight() + FMath::Max(Depth, 0.0f));
	const FCollisionQueryParams& Params = GetMoveQueryParams();
	if (!World->LineTraceSingleByChannel(OutHit, Centre, End, Capsule->GetCollisionObjectType(), Params) || !OutHit.bBlockingHit)
	{
		return false;
	}
	// The normal's Z is the cosine of the slope, about 0.71 at 45 degrees. OutHit stays filled in
	// when a slope is too steep, so callers must go by the result.
	return OutHit.ImpactNormal.Z >= WalkableFloorZ;
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit)
{
	Velocity.Z = 0.0;
	ACharacter* Character = GetCharacterOwner();
	if (Character != nullptr)
	{
		Character->Landed(Hit);
	}
	// The Landed handler may have destroyed the character or chosen another mode, which must not
	// be overwritten with walking.
	if (IsValid(this) && IsFalling())
	{
		SetMovementMode(MOVE_Walking);
	}
}

void UCharacterMovementComponent::OrientToInput(float DeltaSeconds, const FVector& InputDirection)
{
	AActor* Owner = GetOwner();
	if (!bOrientRotationToMovement || InputDirection.IsZero() || Owner == nullptr)
	{
		return;
	}
	const FRotator Current = Owner->GetActorRotation();
	const double DesiredYaw = FMath::RadiansToDegrees(FMath::Atan2(InputDirection.Y, InputDirection.X));
	// The short way round: from 170 to -170 is +20, not -340.
	const double Delta = FMath::FindDeltaAngleDegrees(Current.Yaw, DesiredYaw);
	const double MaxStep = RotationRate.Yaw * DeltaSeconds;
	double NewYaw = DesiredYaw;
	// A rate of 360 over 0.1 seconds allows 36 degrees. A negative rate skips the limit and turns
	// at once; a zero rate does not turn at all.
	if (RotationRate.Yaw >= 0.0 && FMath::Abs(Delta) > MaxStep)
	{
		NewYaw = Current.Yaw + (Delta > 0.0 ? MaxStep : -MaxStep);
	}
	Owner->SetActorRotation(FRotator(Current.Pitch, FRotator::NormalizeAxis(NewYaw), Current.Roll));
}

void UCharacterMovementComponent::CheckKillZ()
{
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr || UpdatedComponent == nullptr)
	{
		return;
	}
	if (UpdatedComponent->GetComponentLocation().Z >= World->KillZ)
	{
		bBelowKillZ = false;
		return;
	}
	if (bBelowKillZ)
	{
		return;
	}
	// Set before the call, so one fall is reported once, even if the handler leads back here.
	// Rising to KillZ or above arms it again.
	bBelowKillZ = true;
	const UDamageType* DamageType = UDamageType::StaticClass()->GetDefaultObject<UDamageType>();
	Owner->FellOutOfWorld(*DamageType);
}
