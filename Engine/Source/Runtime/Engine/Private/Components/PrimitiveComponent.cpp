/*
 * Holds the collision settings of a primitive and tests its shape against others. Responses are a
 * table with one entry per channel, filled one by one, all at once or from a named profile.
 * Impulses, forces, velocities and the simulate switch move nothing here: each is appended to
 * RecordedPhysicsCalls through MakeCall. PostInitProperties brings the primitive into the world's
 * queries, and MarkQueryBoundsDirty tells their registry when its bounds may have changed.
 */
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Collision/CollisionGeometry.h"
#include "Collision/PrimitiveRegistry.h"

namespace
{
	// The defaults let a caller fill in only what its call has. The meaning of bFlag depends on
	// Call: the simulate switch, velocity change, acceleration change or add to current.
	FRecordedPhysicsCall MakeCall(const TCHAR* Call, const FVector& Vector = FVector::ZeroVector, FName Bone = NAME_None, bool bFlag = false, int32 Value = 0)
	{
		FRecordedPhysicsCall Recorded;
		Recorded.Call = Call;
		Recorded.Vector = Vector;
		Recorded.Bone = Bone;
		Recorded.bFlag = bFlag;
		Recorded.Value = Value;
		return Recorded;
	}
}

UPrimitiveComponent::UPrimitiveComponent()
{
	// One entry for each channel value below ECC_MAX, blocking until told otherwise. The accessors
	// use the channel as index, so the table must keep this size.
	ChannelResponses.Init(uint8(ECR_Block), int32(ECC_MAX));
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	CollisionEnabled = NewType;
	RecordedPhysicsCalls.Add(MakeCall(TEXT("SetCollisionEnabled"), FVector::ZeroVector, NAME_None, false, int32(NewType)));
}

ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
	return CollisionEnabled.GetValue();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	ObjectType = Channel;
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	if (ChannelResponses.IsValidIndex(int32(Channel)))
	{
		ChannelResponses[int32(Channel)] = uint8(NewResponse);
	}
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	for (uint8& R : ChannelResponses)
	{
		R = uint8(NewResponse);
	}
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
	// A channel outside the table reads as ignored, and writes to it are dropped by the setter.
	return ChannelResponses.IsValidIndex(int32(Channel)) ? ECollisionResponse(ChannelResponses[int32(Channel)]) : ECR_Ignore;
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	CollisionProfileName = InCollisionProfileName;
	// An unknown name is still stored, but the settings stay as they were.
	if (const FCollisionProfile* P = FCollisionProfile::Find(InCollisionProfileName))
	{
		// Assigned directly and not through SetCollisionEnabled, so applying a profile adds no
		// entry to RecordedPhysicsCalls.
		CollisionEnabled = P->CollisionEnabled;
		ObjectType = P->ObjectType;
		// The default has to come before the exceptions, or it would wipe them. With a default of
		// Block and an Ignore for Pawn, all channels become Block and then Pawn alone becomes
		// Ignore.
		SetCollisionResponseToAllChannels(P->DefaultResponse);
		for (const FCollisionProfileResponse& Answer : P->Responses)
		{
			SetCollisionResponseToChannel(Answer.Channel, Answer.Response);
		}
	}
}

bool UPrimitiveComponent::IsCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	// An owner can switch collision off for its components whatever their own setting; without an
	// owner that setting decides alone.
	return CollisionEnabled.GetValue() != ECollisionEnabled::NoCollision && (Owner == nullptr || Owner->GetActorEnableCollision());
}

bool UPrimitiveComponent::IsQueryCollisionEnabled() const
{
	const ECollisionEnabled::Type E = CollisionEnabled.GetValue();
	return IsCollisionEnabled() && (E == ECollisionEnabled::QueryOnly || E == ECollisionEnabled::QueryAndPhysics);
}

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
	bSimulatePhysics = bSimulate;
	RecordedPhysicsCalls.Add(MakeCall(TEXT("SetSimulatePhysics"), FVector::ZeroVector, NAME_None, bSimulate));
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
	RecordedPhysicsCalls.Add(MakeCall(TEXT("AddImpulse"), Impulse, BoneName, bVelChange));
}

void UPrimitiveComponent::AddForce(FVector Force, FName BoneName, bool bAccelChange)
{
	RecordedPhysicsCalls.Add(MakeCall(TEXT("AddForce"), Force, BoneName, bAccelChange));
}

void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
	RecordedPhysicsCalls.Add(MakeCall(TEXT("SetPhysicsLinearVelocity"), NewVel, BoneName, bAddToCurrent));
}

FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const
{
	return FCollisionShape();
}

bool UPrimitiveComponent::OverlapComponent(const FVector& Pos, const FQuat& Rot, const FCollisionShape& CollisionShape) const
{
	const FCollisionShape Own = GetCollisionShape();
	// A default shape is a line, which has no volume, so a primitive that does not override
	// GetCollisionShape overlaps nothing.
	if (Own.IsLine())
	{
		return false;
	}
	const FTransform T = GetComponentTransform();
	return CollisionGeometry::Overlap({Own, T.GetLocation(), T.GetRotation()}, {CollisionShape, Pos, Rot});
}

bool UPrimitiveComponent::BlocksSpawnAt(const FVector& Point, float Radius) const
{
	// The table lookup comes first and spares the geometry test for anything that does not block
	// pawns. A sphere looks the same from every side, hence the identity rotation.
	return GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block && OverlapComponent(Point, FQuat::Identity, FCollisionShape::MakeSphere(Radius));
}

void UPrimitiveComponent::MarkQueryBoundsDirty()
{
	if (QueryRegistry != nullptr)
	{
		QueryRegistry->MarkDirty(this);
	}
}

void UPrimitiveComponent::PostInitProperties()
{
	// Made for an actor already in a world: it joins the world's queries now that it is whole. The
	// primitives an actor is made with join when the actor comes into the world.
	if (UWorld* World = GetWorld())
	{
		World->PrimitiveAdded(this);
	}
	MarkQueryBoundsDirty();
	// Comes last because the base may begin play at once, and BeginPlay should find the primitive
	// already part of the world's queries.
	Super::PostInitProperties();
}
