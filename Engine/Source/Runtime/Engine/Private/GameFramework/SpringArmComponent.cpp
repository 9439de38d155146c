/*
 * Computes where the end of the arm is, for whatever is attached to its socket. GetSocketTransform
 * takes the rotation from GetTargetRotation and steps back from the component along it.
 */
#include "GameFramework/SpringArmComponent.h"
#include "GameFramework/Pawn.h"
#include "Math/RotationMatrix.h"

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

USpringArmComponent::USpringArmComponent()
{
}

FRotator USpringArmComponent::GetTargetRotation() const
{
	if (bUsePawnControlRotation)
	{
		if (const APawn* Pawn = Cast<APawn>(GetOwner()))
		{
			return Pawn->GetControlRotation();
		}
	}
	return GetComponentRotation();
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	if (InSocketName != SocketName)
	{
		return Super::GetSocketTransform(InSocketName, TransformSpace);
	}
	const FRotator ArmRotation = GetTargetRotation();
	const FRotationMatrix Frame(ArmRotation);
	// TargetOffset is added along world axes; SocketOffset below follows the arm's own axes.
	const FVector Origin = GetComponentLocation() + TargetOffset;
	// With no rotation, an origin of zero, length 300 and socket offset (0, 0, 50), the end is
	// (-300, 0, 50).
	const FVector End = Origin - Frame.GetUnitAxis(EAxis::X) * double(TargetArmLength) + Frame.GetUnitAxis(EAxis::X) * SocketOffset.X +
		Frame.GetUnitAxis(EAxis::Y) * SocketOffset.Y + Frame.GetUnitAxis(EAxis::Z) * SocketOffset.Z;
	const FTransform World(ArmRotation, End, GetComponentScale());
	if (TransformSpace == RTS_World)
	{
		return World;
	}
	return World.GetRelativeTransform(GetComponentTransform());
}
