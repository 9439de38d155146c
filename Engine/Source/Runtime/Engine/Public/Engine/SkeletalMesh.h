#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SkeletalMesh.generated.h"

// A named place on a skeletal mesh (a hand, a blade tip), relative to the mesh component.
USTRUCT()
struct FMeshSocket
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FName SocketName;
	UPROPERTY(EditAnywhere)
	FName BoneName;
	UPROPERTY(EditAnywhere)
	FVector RelativeLocation = FVector::ZeroVector;
	UPROPERTY(EditAnywhere)
	FRotator RelativeRotation = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere)
	FVector RelativeScale = FVector::OneVector;

	bool operator==(const FMeshSocket& O) const
	{
		return SocketName == O.SocketName && BoneName == O.BoneName && RelativeLocation == O.RelativeLocation && RelativeRotation == O.RelativeRotation
			&& RelativeScale == O.RelativeScale;
	}
	FTransform GetLocalTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale); }
};

// A mesh with a skeleton; here only its sockets matter.
UCLASS()
class USkeletalMesh : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TArray<FMeshSocket> Sockets;

	// The socket of that name, or null.
	const FMeshSocket* FindSocket(FName InSocketName) const;
	// Adds or replaces a socket.
	void AddSocket(FName InSocketName, const FVector& InRelativeLocation, const FRotator& InRelativeRotation = FRotator::ZeroRotator);
};
