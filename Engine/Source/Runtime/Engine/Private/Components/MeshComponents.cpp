/*
 * Gives mesh components their material parameters, sockets, animation and bounds. Material
 * parameters are kept by name on the component and read back from there. Sockets live on the
 * skeletal mesh asset, and the component looks them up there and places them in the space asked
 * for. InitAnim creates the animation instance, TickComponent advances it and EndPlay closes it,
 * while a static mesh component takes its bounds from its mesh.
 */
#include "Components/MeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Actor.h"

void UMeshComponent::SetVectorParameterValueOnMaterials(const FName ParameterName, const FVector ParameterValue)
{
	// Adding under a name the map already holds replaces the value, so the last one set wins.
	VectorParameters.Add(ParameterName, ParameterValue);
}

void UMeshComponent::SetScalarParameterValueOnMaterials(const FName ParameterName, const float ParameterValue)
{
	ScalarParameters.Add(ParameterName, ParameterValue);
}

bool UMeshComponent::GetVectorParameterValue(FName ParameterName, FVector& OutValue) const
{
	// When the name was never set, OutValue is left as the caller passed it, so the result must be
	// checked first.
	if (const FVector* Found = VectorParameters.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return false;
}

bool UMeshComponent::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
	if (const float* Found = ScalarParameters.Find(ParameterName))
	{
		OutValue = *Found;
		return true;
	}
	return false;
}

const FMeshSocket* USkeletalMesh::FindSocket(FName InSocketName) const
{
	if (InSocketName.IsNone())
	{
		return nullptr;
	}
	for (const FMeshSocket& Socket : Sockets)
	{
		if (Socket.SocketName == InSocketName)
		{
			// Points into the Sockets array itself, so it holds only until that array changes.
			return &Socket;
		}
	}
	return nullptr;
}

void USkeletalMesh::AddSocket(FName InSocketName, const FVector& InRelativeLocation, const FRotator& InRelativeRotation)
{
	FMeshSocket Socket;
	Socket.SocketName = InSocketName;
	Socket.RelativeLocation = InRelativeLocation;
	Socket.RelativeRotation = InRelativeRotation;
	for (FMeshSocket& Existing : Sockets)
	{
		if (Existing.SocketName == InSocketName)
		{
			// Replacing in place keeps one socket per name and leaves the order of the others
			// alone.
			Existing = Socket;
			return;
		}
	}
	Sockets.Add(Socket);
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
	// The base component turns ticking off, but the animation is advanced from TickComponent.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	AnimClass = NewClass;
	// InitAnim creates an instance only when there is none, so the old one has to be let go first.
	// Setting the same class again thus gives a fresh instance, and a null class leaves none.
	AnimScriptInstance = nullptr;
	InitAnim();
}

void USkeletalMeshComponent::InitAnim()
{
	// Initialization, BeginPlay and a class change all come through here; the first call that
	// finds a class makes the instance and later ones do nothing. Templates get none.
	if (AnimScriptInstance == nullptr && AnimClass.Get() != nullptr && !IsTemplate())
	{
		AnimScriptInstance = NewObject<UAnimInstance>(this, AnimClass.Get());
		if (AnimScriptInstance)
		{
			AnimScriptInstance->InitializeAnimation();
		}
	}
}

void USkeletalMeshComponent::TickAnimation(float DeltaTime)
{
	if (UAnimInstance* Instance = AnimScriptInstance)
	{
		Instance->UpdateAnimation(DeltaTime);
	}
}

void USkeletalMeshComponent::InitializeComponent()
{
	Super::InitializeComponent();
	InitAnim();
}

void USkeletalMeshComponent::BeginPlay()
{
	Super::BeginPlay();
	InitAnim();
}

void USkeletalMeshComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UAnimInstance* Instance = AnimScriptInstance)
	{
		Instance->UninitializeAnimation();
	}
	Super::EndPlay(EndPlayReason);
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickAnimation(DeltaTime);
}

FTransform USkeletalMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	const FMeshSocket* Socket = SkeletalMeshAsset ? SkeletalMeshAsset->FindSocket(InSocketName) : nullptr;
	// Without a mesh or a matching socket the component answers for itself through the base
	// version.
	if (Socket == nullptr)
	{
		return Super::GetSocketTransform(InSocketName, TransformSpace);
	}
	const FTransform Local = Socket->GetLocalTransform();
	switch (TransformSpace)
	{
	case RTS_Component:
	case RTS_ParentBoneSpace:
		return Local;
	case RTS_Actor:
	{
		const AActor* Owner = GetOwner();
		// The socket's local transform is applied first, then the component's. Without rotation or
		// scale, a socket at (0,0,50) on a component at (100,0,0) lies at (100,0,50) in the world,
		// and at (0,0,50) relative to an actor at (100,0,0).
		const FTransform World = Local * GetComponentTransform();
		return Owner ? World.GetRelativeTransform(Owner->GetActorTransform()) : World;
	}
	case RTS_World:
	default:
		return Local * GetComponentTransform();
	}
}

bool USkeletalMeshComponent::DoesSocketExist(FName InSocketName) const
{
	return SkeletalMeshAsset && SkeletalMeshAsset->FindSocket(InSocketName) != nullptr;
}

bool USkeletalMeshComponent::HasAnySockets() const
{
	return SkeletalMeshAsset && SkeletalMeshAsset->Sockets.Num() > 0;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (StaticMesh.Get() == NewMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	// CalcBounds reads StaticMesh, so the new mesh must be in place before this call.
	UpdateBounds();
	return true;
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (const UStaticMesh* Mesh = StaticMesh)
	{
		return Mesh->GetBounds().TransformBy(LocalToWorld);
	}
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}
