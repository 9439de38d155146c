#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "CollisionProfile.generated.h"

// One channel's answer in a collision preset.
USTRUCT()
struct FCollisionProfileResponse
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionChannel> Channel = ECC_WorldStatic;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionResponse> Response = ECR_Block;
};

// Named collision presets. The engine knows a few ("NoCollision", "BlockAll", ...); the project
// adds its own in the "CollisionProfiles" of its settings (Content/Config.json), each an object
// of these members. A name is looked up among the engine's presets (and those given to
// Register), then among the project's.
USTRUCT()
struct FCollisionProfile
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FName Name;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	// The answer to every channel not in Responses.
	UPROPERTY(EditAnywhere)
	TEnumAsByte<ECollisionResponse> DefaultResponse = ECR_Block;
	UPROPERTY(EditAnywhere)
	TArray<FCollisionProfileResponse> Responses;

	static void Register(const FCollisionProfile& Profile);
	static const FCollisionProfile* Find(FName Name);
};
