#pragma once

// What the placement and building tests share: the player in construction mode over a wide
// floor (its top at Z = 0) with the game's own traps, and an eye that the tests aim where they
// like, standing in for the player's camera.

#include "ConstructionTestSupport.h"
#include "ReflectedMember.h"
#include "TestShapes.h"
#include "Camera/CameraComponent.h"
#include "Construction/Base_Turret.h"
#include "Construction/Construction_Visual.h"
#include "Construction/TurretSlot.h"
#include "Content/ContentLoader.h"
#include "Math/RotationMatrix.h"

#include <gtest/gtest.h>

namespace PlacementSupport
{
	// The game's three trap families, their first level.
	inline const TCHAR* const SpikeTrap = TEXT("/Game/Construction/BP_SpikeTrap");
	inline const TCHAR* const DartWall = TEXT("/Game/Construction/BP_DartWall");
	inline const TCHAR* const CannonTurret = TEXT("/Game/Construction/BP_CannonTurret");
	inline const TCHAR* const TurretSlotClass = TEXT("/Game/Construction/BP_TurretSlot");

	inline UClass* LoadClass(const TCHAR* Path)
	{
		FString Error;
		UClass* Class = Content::ResolveClass(FString(Path), Error);
		EXPECT_NE(Class, nullptr) << *Error;
		return Class;
	}

	class FPlacementFixture : public TrapSupport::FPlayerFixture
	{
	protected:
		void SetUp() override
		{
			// The project's own content: its trap blueprints and its collision presets.
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			FPlayerFixture::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			Floor = AddBlockingBox(World, FVector(0.0, 0.0, -50.0), FVector(5000.0, 5000.0, 50.0));
			// Out of the way of everything the tests build.
			Player->SetActorLocation(FVector(-4000.0, -4000.0, 96.0));
			Player->SetMoney(1000);

			AActor* EyeActor = World.Spawn<AActor>();
			Eye = NewObject<UCameraComponent>(EyeActor);
			EyeActor->SetRootComponent(Eye);
			ReflectedMember<UCameraComponent*>(Component, TEXT("CameraComponent")) = Eye;
			GEngine->ClearOnScreenDebugMessages();
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// Equips the one trap class and switches construction mode on.
		void Equip(const TCHAR* Path)
		{
			Component->EquippedTrapList = {LoadClass(Path)};
			if (!Component->bIsConstructionModeActive)
			{
				Component->ActivateConstructionMode();
			}
		}

		// The camera at From looking at To.
		void Aim(const FVector& From, const FVector& To)
		{
			Eye->GetOwner()->SetActorLocationAndRotation(From, FRotationMatrix::MakeFromX(To - From).Rotator());
		}

		// The camera looking straight down on the point from 400 above.
		void AimDown(const FVector& At) { Aim(At + FVector(0.0, 0.0, 400.0), At); }

		AConstruction_Visual* Preview() const
		{
			AConstruction_Visual* Shown = ReflectedMember<AConstruction_Visual*>(Component, TEXT("CurrentDisplayTrap"));
			return IsValid(Shown) ? Shown : nullptr;
		}

		ABase_Trap* LastHitTrap() const { return ReflectedMember<ABase_Trap*>(Component, TEXT("LastHitTrap")); }

		// A trap of the class built at the place, as the component would build it.
		template <typename T = ABase_Trap>
		T* Build(const TCHAR* Path, const FVector& Where, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			T* Trap = World.Spawn<T>(LoadClass(Path), Where, Rotation);
			EXPECT_NE(Trap, nullptr) << Path;
			return Trap;
		}

		// How many previews exist, the ones waiting for the collector included.
		static int32 PreviewObjects()
		{
			int32 Num = 0;
			ForEachObject(
				[&Num](UObject* Object) { Num += Object->IsA(AConstruction_Visual::StaticClass()) && !Object->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) ? 1 : 0; },
				true);
			return Num;
		}

		AActor* Floor = nullptr;
		UCameraComponent* Eye = nullptr;
	};

	// The colour a footprint's materials were given last, or (-1, -1, -1) when none.
	inline FVector ColorOf(const UMeshComponent* Mesh)
	{
		FVector Color(-1.0);
		Mesh->GetVectorParameterValue(FName(TEXT("Color")), Color);
		return Color;
	}

	// The highlight colours, made linear.
	inline const FVector TrapBlue(0.0, 0.015996, 1.0);
	inline const FVector DemolitionRed(1.0, 0.0, 0.0);
	inline const FVector UpgradeGreen(0.0, 1.0, 0.102242);
}
