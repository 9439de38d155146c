/*
 * Turns a footstep into a sound request. PlaySoundStep asks GetGroundType what lies under the
 * character, then hands that and the foot socket's position to the game mode. The trace's physical
 * material gives a surface type, which a table maps to an EGroundType. Character is read but not
 * set here, and without it no step is sounded.
 */
#include "Gameplay/ABP_CharacterBase.h"
#include "Gameplay/VarnockGameMode.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/World.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

namespace
{
	// How far below the character a footstep looks for the ground.
	constexpr double GroundTraceDepth = 150.0;
	// The project's footstep channel: what blocks it is ground a step can sound on.
	constexpr ECollisionChannel FootstepTraceChannel = ECC_GameTraceChannel7;

	// The project names surface types 1 to 4 after the grounds; everything else sounds as NONE.
	EGroundType GroundOfSurface(const EPhysicalSurface Surface)
	{
		static const TMap<uint8, EGroundType> GroundTable = {
			{ uint8(SurfaceType_Default), EGroundType::NONE },
			{ uint8(SurfaceType1), EGroundType::DIRT },
			{ uint8(SurfaceType2), EGroundType::CONCRETE },
			{ uint8(SurfaceType3), EGroundType::WOOD },
			{ uint8(SurfaceType4), EGroundType::METAL },
		};
		const EGroundType* Found = GroundTable.Find(uint8(Surface));
		return Found ? *Found : EGroundType::NONE;
	}
}

void UABP_CharacterBase::PlaySoundStep(const FName& socketToGetLocation)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// Network clients have no game mode, so there the cast gives null and the step stays silent.
	AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode());
	if (GameMode == nullptr)
	{
		return;
	}
	if (Character == nullptr || Character->GetMesh() == nullptr)
	{
		return;
	}
	// The ground is probed below the actor's location and not below the foot, so both feet get the
	// same type while the character stands still.
	const EGroundType Type = GetGroundType();
	const FVector Location = Character->GetMesh()->GetSocketLocation(socketToGetLocation);
	GameMode->PlayFootSound(Type, Location);
}

void UABP_CharacterBase::UpdateHealthPercentage(const float newPercentage)
{
	HealthPercentage = newPercentage;
}

EGroundType UABP_CharacterBase::GetGroundType() const
{
	UWorld* World = GetWorld();
	if (World == nullptr || Character == nullptr)
	{
		return EGroundType::NONE;
	}
	const FVector Start = Character->GetActorLocation();
	// The reach counts from the actor's location, not from its soles: at height 100 the trace ends
	// at -50.
	const FVector End = Start - FVector(0.0, 0.0, GroundTraceDepth);

	FCollisionQueryParams Params(NAME_None, false);
	Params.AddIgnoredActor(Character);
	// Without this flag the hit carries no physical material, and all ground would come out as
	// NONE.
	Params.bReturnPhysicalMaterial = true;

	FHitResult Hit;
	EPhysicalSurface Surface = SurfaceType_Default;
	if (World->LineTraceSingleByChannel(Hit, Start, End, FootstepTraceChannel, Params, FCollisionResponseParams::DefaultResponseParam)
		&& Hit.PhysMaterial.IsValid())
	{
		Surface = UPhysicalMaterial::DetermineSurfaceType(Hit.PhysMaterial.Get());
	}
	return GroundOfSurface(Surface);
}
