/*
 * Gives a trap its stats from a data table with rows named by level, and swaps it for the next
 * level's actor when it is upgraded. Begin play reads the row for the current Level into the
 * trap's own fields. Price and upgrade queries go back to the table, through lookups that give
 * null when the table or row is missing. An upgrade spawns the next row's class in the same place,
 * hands over the level and a turret's slot, registers the new trap and then destroys the old one,
 * so pointers to the old trap must not be kept.
 */
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Construction/TurretSlot.h"
#include "Engine/Engine.h"
#include "Engine/World.h"

#include <limits>

namespace
{
	// "Level_" and the level in decimal.
	FName LevelRowName(int32 InLevel)
	{
		FString Name(TEXT("Level_"));
		Name.AppendInt(InLevel);
		return FName(*Name);
	}
}

ABase_Trap::ABase_Trap()
{
	PrimaryActorTick.bCanEverTick = false;
	Tags.Add(FName(TEXT("Trap")));

	USceneComponent* DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	SetRootComponent(DefaultSceneRoot);

	SnappingBox = CreateDefaultSubobject<UBoxComponent>(TEXT("SnappingBox"));
	SnappingBox->SetCollisionProfileName(FName(TEXT("SnappingObject")));
	SnappingBox->SetupAttachment(DefaultSceneRoot);

	BoundsMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("BoundsMesh"));
	BoundsMesh->SetCollisionProfileName(FName(TEXT("NoCollision")));
	BoundsMesh->SetupAttachment(SnappingBox);

	UpgradeWidget = CreateDefaultSubobject<UBillboardWidgetComponent>(TEXT("UpgradeWidget"));
	UpgradeWidget->SetCollisionProfileName(FName(TEXT("NoCollision")));
	UpgradeWidget->SetupAttachment(DefaultSceneRoot);
}

void ABase_Trap::BeginPlay()
{
	Super::BeginPlay();
	LoadStats();
}

const FTrapStatsCard* ABase_Trap::FindLevelRow(int32 InLevel) const
{
	if (TrapStatsCard == nullptr)
	{
		return nullptr;
	}
	return TrapStatsCard->FindRow<FTrapStatsCard>(LevelRowName(InLevel), FString());
}

const FTrapStatsCard* ABase_Trap::FindNextLevelRow() const
{
	// The highest level has no next one.
	if (Level == std::numeric_limits<int32>::max())
	{
		return nullptr;
	}
	// At Level 1 this looks up "Level_2".
	return FindLevelRow(Level + 1);
}

const FTrapStatsCard* ABase_Trap::FindUsableUpgradeRow() const
{
	const FTrapStatsCard* Row = FindNextLevelRow();
	if (Row == nullptr)
	{
		return nullptr;
	}
	// An upgrade that could spawn nothing would only take the player's money.
	const UClass* Class = Row->Blueprints.Get();
	if (Class == nullptr || !Class->IsChildOf(ABase_Trap::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return Row;
}

// Without a table or a matching row the fields keep the values they had. The row's own Level
// column overwrites the number used to find it.
void ABase_Trap::LoadStats()
{
	if (TrapStatsCard == nullptr)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("TrapStatsCard is not set in the editor"));
		}
		return;
	}
	const FTrapStatsCard* Row = FindLevelRow(Level);
	if (Row == nullptr)
	{
		return;
	}
	Level = Row->Level;
	Price = Row->Price;
	DamageOrTime = Row->DamageOrTime;
}

// Reads row "Level_1" whatever the trap's current level; 0 when it is missing.
int32 ABase_Trap::GetBasePrice() const
{
	const FTrapStatsCard* Row = FindLevelRow(1);
	return Row != nullptr ? Row->Price : 0;
}

bool ABase_Trap::CanUpgradeTrap() const
{
	return FindUsableUpgradeRow() != nullptr;
}

// Needs only the next row, while CanUpgradeTrap also checks that row's class, so a price alone
// does not mean an upgrade is possible.
int32 ABase_Trap::GetUpgradePrice() const
{
	const FTrapStatsCard* Row = FindNextLevelRow();
	return Row != nullptr ? Row->Price : 0;
}

void ABase_Trap::UpgradeTrap(UConstructionComponent* ConstructionComponent)
{
	const FTrapStatsCard* Found = FindUsableUpgradeRow();
	UWorld* World = GetWorld();
	if (Found == nullptr || World == nullptr)
	{
		return;
	}
	// A copy: the new trap's begin play reads tables, and may read this one.
	const FTrapStatsCard Row = *Found;

	FActorSpawnParameters Params;
	// The old trap still stands at this spot, so a collision check could refuse the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const FVector Location = GetActorLocation();
	const FRotator Rotation = GetActorRotation();
	ABase_Trap* NewTrap = Cast<ABase_Trap>(World->SpawnActor(Row.Blueprints.Get(), &Location, &Rotation, Params));
	if (NewTrap == nullptr)
	{
		return;
	}
	// Begin play has loaded stats for the level the class starts with, so they are read again once
	// the row's level is set.
	NewTrap->Level = Row.Level;
	NewTrap->LoadStats();

	// The slot follows the turret that stands on it; a slot whose turret became something else is free.
	if (ABase_Turret* OldTurret = Cast<ABase_Turret>(this))
	{
		if (ATurretSlot* Slot = OldTurret->TurretSlot)
		{
			if (ABase_Turret* NewTurret = Cast<ABase_Turret>(NewTrap))
			{
				NewTurret->TurretSlot = Slot;
				Slot->PlacedTrap = NewTurret;
			}
			else if (Slot->PlacedTrap == this)
			{
				Slot->PlacedTrap = nullptr;
			}
		}
	}

	if (ConstructionComponent != nullptr)
	{
		ConstructionComponent->RegisterTrap(NewTrap);
	}
	// Comes last, so that a failed spawn above leaves the old trap in place.
	Destroy();
}

void ABase_Trap::ShowOnConstructMode()
{
	BoundsMesh->SetVisibility(true, false);
}

void ABase_Trap::HideOnConstructMode()
{
	BoundsMesh->SetVisibility(false, false);
	UpgradeWidget->SetVisibility(false, false);
}
