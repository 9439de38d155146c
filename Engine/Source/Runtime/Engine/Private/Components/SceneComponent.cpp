/*
 * Keeps components in a tree and works out where each one is in the world. The relative location,
 * rotation and scale are what is stored; the world transform is the relative one combined with the
 * parent's socket transform, cached and checked against its inputs on each read. World-space
 * setters convert into the parent's space and hand over to the relative setters. These end in
 * TransformChanged, which refreshes the bounds, calls OnUpdateTransform and goes on to the
 * children. The attach methods keep AttachParent and the parent's AttachChildren in step and
 * refuse to close a loop.
 */
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

#include <cstring>

namespace
{
	// Exact comparison for the transform caches: the bits, so that -0 and 0 (which give
	// different rotations' signs) or two different NaNs never pass for one another.
	template <typename T>
	bool SameBits(const T& A, const T& B)
	{
		// The comparison goes by whole 64-bit words, so a type whose size left bytes over would be
		// compared only in part.
		static_assert(sizeof(T) % sizeof(uint64) == 0);
		uint64 WordsA[sizeof(T) / sizeof(uint64)];
		uint64 WordsB[sizeof(T) / sizeof(uint64)];
		// Copying the bytes out is the permitted way to read a floating-point value as integers; a
		// pointer cast would break the aliasing rules.
		std::memcpy(WordsA, &A, sizeof(T));
		std::memcpy(WordsB, &B, sizeof(T));
		bool bSame = true;
		for (size_t I = 0; I < sizeof(T) / sizeof(uint64); ++I)
		{
			bSame &= WordsA[I] == WordsB[I];
		}
		return bSame;
	}
}

USceneComponent::USceneComponent()
	: bAbsoluteLocation(false), bAbsoluteRotation(false), bAbsoluteScale(false), bVisible(true), bHiddenInGame(false)
{
	// The first scene component made for an actor becomes its root, as a constructor's first
	// CreateDefaultSubobject does on the platform; SetRootComponent changes it.
	AActor* Owner = GetOwner();
	if (Owner != nullptr && Owner->GetRootComponent() == nullptr)
	{
		Owner->SetRootComponent(this);
	}
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	// A component can't hang from itself or from anything below it. If B is attached to A, then
	// attaching A to B returns here with nothing changed. A null parent passes and simply clears
	// the link.
	if (InParent == this || (InParent != nullptr && InParent->IsAttachedTo(this)))
	{
		return;
	}
	// The old parent must forget this component before AttachParent is overwritten, or two parents
	// would list it and both would pass their changes on to it.
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (InParent != nullptr && !InParent->AttachChildren.Contains(this))
	{
		InParent->AttachChildren.Add(this);
	}
	// The relative values stay, but under another parent they can mean another place in the world,
	// for this component and for all below it. Only the query mark goes down the tree here;
	// recomputing Bounds is left to TransformChanged.
	MarkAttachedQueryBoundsDirty();
}

// Walks the whole subtree, since the world bounds of a child depend on every parent above it.
// Primitives override MarkQueryBoundsDirty to tell their registry.
void USceneComponent::MarkAttachedQueryBoundsDirty()
{
	MarkQueryBoundsDirty();
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child != nullptr)
		{
			Child->MarkAttachedQueryBoundsDirty();
		}
	}
}

void USceneComponent::UpdateBounds()
{
	// CalcBounds is the part subclasses replace, as the static mesh component does. The result is
	// in world space, so it goes stale when the transform or the shape changes.
	Bounds = CalcBounds(GetComponentTransform());
	MarkQueryBoundsDirty();
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
	// On a looped chain the walk below might never end, so such a component counts as attached to
	// nothing. The walk starts at the parent, so a component is not attached to itself either.
	if (HasAttachCycle())
	{
		return false;
	}
	for (const USceneComponent* P = AttachParent; P != nullptr; P = P->AttachParent)
	{
		if (P == Component)
		{
			return true;
		}
	}
	return false;
}

bool USceneComponent::HasAttachCycle() const
{
	// One walker a step at a time, one two steps: they meet only on a loop.
	const USceneComponent* Slow = this;
	const USceneComponent* Fast = this;
	// Only the fast walker needs null checks, as the slow one follows links it has already passed.
	// Where A hangs from B, B from C and C from B again, a start at A gives B and C after one
	// step, then C and C, and the loop is found.
	while (Fast != nullptr && Fast->AttachParent != nullptr)
	{
		Slow = Slow->AttachParent;
		Fast = Fast->AttachParent->AttachParent;
		if (Slow == Fast)
		{
			return true;
		}
	}
	return false;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
	// SetupAttachment makes the same test but returns nothing; testing here lets the caller learn
	// of the refusal while all is still unchanged.
	if (Parent == nullptr || Parent == this || Parent->IsAttachedTo(this))
	{
		return false;
	}
	// Has to be read before the new parent is set, because afterwards the same call would answer
	// for the new place.
	const FTransform World = GetComponentTransform();
	SetupAttachment(Parent, SocketName);
	const FTransform ParentWorld = GetParentTransform();
	// The relative transform that leaves the component where it was. A free component at X 100
	// attached to a socket at X 30 gets 70 with KeepWorld, moves to the socket with SnapToTarget,
	// and lands at 130 with KeepRelative, if there is no rotation or scale. Location, rotation and
	// scale each follow their own rule.
	const FTransform KeptRelative = World.GetRelativeTransform(ParentWorld);
	switch (Rules.LocationRule)
	{
	case EAttachmentRule::KeepWorld: RelativeLocation = KeptRelative.GetLocation(); break;
	case EAttachmentRule::SnapToTarget: RelativeLocation = FVector::ZeroVector; break;
	case EAttachmentRule::KeepRelative: break;
	}
	switch (Rules.RotationRule)
	{
	case EAttachmentRule::KeepWorld: RelativeRotation = KeptRelative.Rotator(); break;
	case EAttachmentRule::SnapToTarget: RelativeRotation = FRotator::ZeroRotator; break;
	case EAttachmentRule::KeepRelative: break;
	}
	switch (Rules.ScaleRule)
	{
	case EAttachmentRule::KeepWorld: RelativeScale3D = KeptRelative.GetScale3D(); break;
	case EAttachmentRule::SnapToTarget: RelativeScale3D = FVector::OneVector; break;
	case EAttachmentRule::KeepRelative: break;
	}
	// The fields above were written directly, so bounds, hooks and children learn of the move only
	// through this call.
	TransformChanged();
	return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (!AttachParent)
	{
		return;
	}
	// Taken while the parent is still there. If the world place is not to be kept, the relative
	// values count as world values afterwards: a component at relative X 70 under a parent at 30
	// goes from 100 to 70.
	const FTransform World = GetComponentTransform();
	AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
	if (DetachmentRules.bKeepWorld)
	{
		RelativeLocation = World.GetLocation();
		RelativeRotation = World.Rotator();
		RelativeScale3D = World.GetScale3D();
	}
	TransformChanged();
}

void USceneComponent::DestroyChildrenAttachments()
{
	const TArray<USceneComponent*> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child != nullptr)
		{
			// The child's relative values are left alone and from now on read as world values. Its
			// socket name may stay, as it is only used together with a parent.
			Child->AttachParent = nullptr;
		}
	}
	AttachChildren.Empty();
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child != nullptr)
			{
				// Children get the same value and pass it on to the whole subtree; without
				// propagation their own flags are untouched.
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

void USceneComponent::ToggleVisibility(bool bPropagateToChildren)
{
	// With propagation the children take this component's new state and are not toggled one by
	// one, so a mixed subtree ends up uniform.
	SetVisibility(!bVisible, bPropagateToChildren);
}

bool USceneComponent::IsVisible() const
{
	// Looks at this component's own flags only; a hidden parent shows here just when the setter
	// was told to propagate.
	return bVisible && !bHiddenInGame;
}

void USceneComponent::SetHiddenInGame(bool NewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = NewHidden;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child != nullptr)
			{
				Child->SetHiddenInGame(NewHidden, true);
			}
		}
	}
}

FTransform USceneComponent::GetRelativeTransform() const
{
	return CachedRelativeTransform();
}

// Returns a reference into the cache, which the next rebuild overwrites, so it should not be held
// across a change. The cache is compared with the fields themselves, so even a direct write to
// RelativeLocation is noticed without a setter.
const FTransform& USceneComponent::CachedRelativeTransform() const
{
	FTransformCache& C = TransformCache;
	if (!C.bRelativeValid || !SameBits(C.RelativeLocation, RelativeLocation) || !SameBits(C.RelativeRotation, RelativeRotation)
		|| !SameBits(C.RelativeScale, RelativeScale3D))
	{
		C.Relative = FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
		C.RelativeLocation = RelativeLocation;
		C.RelativeRotation = RelativeRotation;
		C.RelativeScale = RelativeScale3D;
		C.bRelativeValid = true;
		// Counts the rebuilds. The world cache remembers this number and can tell an outdated
		// relative transform by one comparison.
		++C.RelativeVersion;
	}
	return C.Relative;
}

// Tells whether the present state is the one TransformChanged last reported. An equal value alone
// does not let a setter return early: if the location field was written directly and then set to
// the same value, the children and bounds have not heard of it yet. A new parent, socket or
// absolute flag counts as unreported too.
bool USceneComponent::IsAsNotified() const
{
	const FTransformCache& C = TransformCache;
	return C.bNotified && C.NotifiedParent == AttachParent && C.NotifiedSocket == AttachSocketName && C.NotifiedFlags == AbsoluteFlags()
		&& SameBits(C.NotifiedLocation, RelativeLocation) && SameBits(C.NotifiedRotation, RelativeRotation) && SameBits(C.NotifiedScale, RelativeScale3D);
}

void USceneComponent::TransformChanged()
{
	FTransformCache& C = TransformCache;
	// The snapshot is taken before any hook runs, so a setter called from OnUpdateTransform
	// compares against the state being reported now. Should that setter change something, it
	// reports again and the snapshot follows.
	C.NotifiedLocation = RelativeLocation;
	C.NotifiedRotation = RelativeRotation;
	C.NotifiedScale = RelativeScale3D;
	C.NotifiedParent = AttachParent;
	C.NotifiedSocket = AttachSocketName;
	C.NotifiedFlags = AbsoluteFlags();
	C.bNotified = true;
	UpdateBounds();
	OnUpdateTransform();
	// Children come after this component's own bounds and hook, so they work from a parent that is
	// already up to date.
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child != nullptr)
		{
			Child->TransformChanged();
		}
	}
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
	// The component goes straight to the new place without a sweep, so the caller gets an empty
	// hit result and not whatever its struct held before.
	if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(); }
	// Standing still (a character on its floor every frame) changes nothing.
	if (SameBits(NewLocation, RelativeLocation) && IsAsNotified())
	{
		return;
	}
	RelativeLocation = NewLocation;
	TransformChanged();
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
	if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(); }
	if (SameBits(NewRotation, RelativeRotation) && IsAsNotified())
	{
		return;
	}
	RelativeRotation = NewRotation;
	TransformChanged();
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeRotation(NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	RelativeScale3D = NewScale3D;
	TransformChanged();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
	if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(); }
	// All three are written before the single notification, so hooks see the finished transform
	// and the subtree is walked once.
	RelativeLocation = NewTransform.GetLocation();
	RelativeRotation = NewTransform.Rotator();
	RelativeScale3D = NewTransform.GetScale3D();
	TransformChanged();
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool, FHitResult* OutSweepHitResult, ETeleportType)
{
	if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(); }
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
	TransformChanged();
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocation(RelativeLocation + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Adds pitch, yaw and roll one by one, which is not the same as turning about the component's
	// own axes; AddLocalRotation does that.
	SetRelativeRotation(RelativeRotation + DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Turns the offset from the component's own axes into the parent's. With a yaw of 90 degrees,
	// a step of (10,0,0) becomes (0,10,0). The component's own scale does not stretch it.
	const FVector LocalOffset = RelativeRotation.Quaternion().RotateVector(DeltaLocation);
	SetRelativeLocation(RelativeLocation + LocalOffset, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	AddLocalRotation(DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Current orientation, then the delta about the component's own axes.
	const FQuat NewQuat = RelativeRotation.Quaternion() * DeltaRotation;
	SetRelativeRotation(NewQuat.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

FTransform USceneComponent::GetParentTransform() const
{
	if (!AttachParent)
	{
		return FTransform::Identity;
	}
	// GetSocketTransform is virtual: a skeletal mesh parent answers with the socket, other parents
	// with their own transform. This goes up the chain to the root, which is how a move higher up
	// becomes visible here.
	return AttachParent->GetSocketTransform(AttachSocketName, RTS_World);
}

FTransform USceneComponent::GetComponentTransform() const
{
	// Must come before the cache test below, as it brings RelativeVersion up to date.
	const FTransform& Relative = CachedRelativeTransform();
	if (!AttachParent)
	{
		return Relative;
	}
	FTransformCache& C = TransformCache;
	const FTransform Parent = GetParentTransform();
	const uint8 Flags = AbsoluteFlags();
	// The cached result stands only if the parent, socket, flags, relative version and the
	// parent's world transform are all the same as when it was made.
	if (C.bWorldValid && C.ParentComponent == AttachParent && C.ParentSocket == AttachSocketName && C.AbsoluteFlags == Flags
		&& C.WorldRelativeVersion == C.RelativeVersion && SameBits(C.Parent, Parent))
	{
		return C.World;
	}
	// The relative transform applies first, then the parent's. Relative X 10 under an unrotated
	// parent at X 100 with scale 2 gives 120; with bAbsoluteLocation set the location is 10
	// instead. Each flag overrides its own part only.
	FTransform World = Relative * Parent;
	if (bAbsoluteLocation) { World.SetLocation(RelativeLocation); }
	if (bAbsoluteRotation) { World.SetRotation(Relative.GetRotation()); }
	if (bAbsoluteScale) { World.SetScale3D(RelativeScale3D); }
	C.World = World;
	C.Parent = Parent;
	C.ParentComponent = AttachParent;
	C.ParentSocket = AttachSocketName;
	C.AbsoluteFlags = Flags;
	C.WorldRelativeVersion = C.RelativeVersion;
	C.bWorldValid = true;
	// The kept rotator belonged to the old world transform; GetComponentRotation makes a new one
	// when it is next asked.
	C.bWorldRotatorValid = false;
	return World;
}

FVector USceneComponent::GetComponentLocation() const
{
	return GetComponentTransform().GetLocation();
}

FRotator USceneComponent::GetComponentRotation() const
{
	// A root (or absolute) rotation reads back as it was set.
	if (!AttachParent || bAbsoluteRotation)
	{
		return RelativeRotation;
	}
	// Reading the world transform brings the cache up to date; the rotator read from it is
	// kept until it changes.
	GetComponentTransform();
	FTransformCache& C = TransformCache;
	if (!C.bWorldRotatorValid)
	{
		C.WorldRotator = C.World.Rotator();
		C.bWorldRotatorValid = true;
	}
	return C.WorldRotator;
}

FQuat USceneComponent::GetComponentQuat() const
{
	return GetComponentTransform().GetRotation();
}

FVector USceneComponent::GetComponentScale() const
{
	return GetComponentTransform().GetScale3D();
}

FVector USceneComponent::GetForwardVector() const
{
	return GetComponentQuat().GetForwardVector();
}

FVector USceneComponent::GetRightVector() const
{
	return GetComponentQuat().GetRightVector();
}

FVector USceneComponent::GetUpVector() const
{
	return GetComponentQuat().GetUpVector();
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FVector NewRelative = NewLocation;
	if (AttachParent && !bAbsoluteLocation)
	{
		// Undoes the parent's transform: world X 120 under an unrotated parent at 100 with scale 2
		// becomes relative 10.
		NewRelative = GetParentTransform().InverseTransformPosition(NewLocation);
	}
	SetRelativeLocation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!AttachParent || bAbsoluteRotation)
	{
		SetRelativeRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
		return;
	}
	// The same world rotation under the same parent rotation gives the same relative one (a
	// billboard turned to a still camera every frame): worked out once.
	FTransformCache& C = TransformCache;
	const FQuat ParentRotation = GetParentTransform().GetRotation();
	if (!C.bWorldRotationAsked || !SameBits(C.AskedWorldRotation, NewRotation) || !SameBits(C.AskedParentRotation, ParentRotation))
	{
		C.AskedWorldRotation = NewRotation;
		C.AskedParentRotation = ParentRotation;
		// The parent's rotation times the relative one must give the rotation asked for, so the
		// inverse goes on the left. A yaw of 90 under a parent yaw of 30 gives 60.
		C.AnsweredRelativeRotation = (ParentRotation.Inverse() * NewRotation.Quaternion()).Rotator();
		C.bWorldRotationAsked = true;
	}
	// The kept answer is the same bit for bit, so SetRelativeRotation can recognise it and skip
	// the notification.
	SetRelativeRotation(C.AnsweredRelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FQuat NewRelative = NewRotation;
	if (AttachParent && !bAbsoluteRotation)
	{
		NewRelative = GetParentTransform().GetRotation().Inverse() * NewRotation;
	}
	SetRelativeRotation(NewRelative.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	FVector NewRelative = NewScale;
	if (AttachParent && !bAbsoluteScale)
	{
		const FVector ParentScale = GetParentTransform().GetScale3D();
		// Divides axis by axis: 6 under a parent scale of 2 gives 3. Under a parent axis of zero
		// no relative scale could reach the value, so that axis becomes 0 and the division is
		// avoided.
		NewRelative = FVector(ParentScale.X != 0 ? NewScale.X / ParentScale.X : 0, ParentScale.Y != 0 ? NewScale.Y / ParentScale.Y : 0,
			ParentScale.Z != 0 ? NewScale.Z / ParentScale.Z : 0);
	}
	SetRelativeScale3D(NewRelative);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!AttachParent)
	{
		SetRelativeTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
		return;
	}
	SetRelativeTransform(NewTransform.GetRelativeTransform(GetParentTransform()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Each of the two calls can notify on its own, so hooks may see the new location together with
	// the old rotation. SetWorldTransform changes both in one step.
	SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	SetWorldRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	SetWorldRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The delta stands on the left and so turns about the world axes, where AddLocalRotation puts
	// it on the right to turn about the component's own.
	SetWorldRotation(DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	// A plain scene component has no sockets, so the name does not matter and the component stands
	// in for the socket. In its own space that is the identity.
	switch (TransformSpace)
	{
	case RTS_Actor:
	{
		AActor* Owner = GetOwner();
		// Without an owner there is no actor space to convert to, and the world transform is
		// returned.
		return Owner ? GetComponentTransform().GetRelativeTransform(Owner->GetActorTransform()) : GetComponentTransform();
	}
	case RTS_Component:
	case RTS_ParentBoneSpace:
		return FTransform::Identity;
	case RTS_World:
	default:
		return GetComponentTransform();
	}
}

FVector USceneComponent::GetSocketLocation(FName InSocketName) const
{
	return GetSocketTransform(InSocketName, RTS_World).GetLocation();
}

FRotator USceneComponent::GetSocketRotation(FName InSocketName) const
{
	return GetSocketTransform(InSocketName, RTS_World).Rotator();
}

FQuat USceneComponent::GetSocketQuaternion(FName InSocketName) const
{
	return GetSocketTransform(InSocketName, RTS_World).GetRotation();
}

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// A plain scene component has no extent: its bounds are a single point at its location, until
	// a subclass overrides this.
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}
