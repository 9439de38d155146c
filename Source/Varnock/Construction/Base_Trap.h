#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Components/BoxComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DataTable.h"
#include "Styling/SlateBrush.h"
#include "Templates/SubclassOf.h"
#include "UI/BillboardWidgetComponent.h"
#include "Base_Trap.generated.h"

class ABase_Trap;
class AConstruction_Visual;
class UConstructionComponent;

// Where a trap class may be built.
UENUM(BlueprintType)
enum class ETrapType : int32
{
	// On level ground, snapped to the grid, or beside another ground trap.
	GroundTrap = 0,
	// On walls that face along a world axis.
	WallTrap = 1,
	// On a free turret slot.
	Turret = 2,
};

// One level of a trap family, in a row named "Level_" and the level ("Level_1", "Level_2"...).
USTRUCT(BlueprintType)
struct FTrapStatsCard : public FTableRowBase
{
	GENERATED_BODY()

	// The level this row describes; a trap that loads the row takes it as its own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Level = 1;

	// At level 1 the purchase price; above, the price of upgrading to this level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Price = 0;

	// The level's strength or duration, used by the trap's content logic.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DamageOrTime = 0.0f;

	// The trap class of this level: upgrading to the level replaces the trap by one of these.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<ABase_Trap> Blueprints;
};

// The base of every trap the player builds. Its level's stats come from its stats table when it
// begins play; an upgrade replaces it by a new actor of the next level's class at the same place.
// In construction mode it shows its footprint (BoundsMesh) and, under the camera in upgrade mode,
// its upgrade widget. What a trap does to enemies is content.
UCLASS()
class ABase_Trap : public APawn
{
	GENERATED_BODY()

public:
	ABase_Trap();

	// The trap's current level: its stats are the row of this level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Level = 1;

	// The current level's price; demolishing the trap refunds half of it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Price = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float DamageOrTime = 0.0f;

	// The placement rule of the class.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ETrapType type = ETrapType::GroundTrap;

	// The family's stats, one FTrapStatsCard row per level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UDataTable* TrapStatsCard = nullptr;

	// Name and icon shown by the build menu.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString trapName = TEXT("TrapName");

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush trapIcon;

	// The box by which ground traps are put beside one another.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBoxComponent* SnappingBox = nullptr;

	// The trap's footprint, shown in construction mode and coloured by the highlight.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UStaticMeshComponent* BoundsMesh = nullptr;

	// Shown on the trap under the camera in upgrade mode.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBillboardWidgetComponent* UpgradeWidget = nullptr;

	// The preview shown while this class is selected for building.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<AConstruction_Visual> PlacingVisual;

	// Copies the row of the current Level into Level, Price and DamageOrTime; without a table or
	// row the stats stay as they are.
	void LoadStats();

	// The purchase price: "Level_1"'s price whatever this trap's level, 0 without it.
	int32 GetBasePrice() const;

	// Whether the next level exists and names a trap class that can be built.
	UFUNCTION(BlueprintCallable)
	bool CanUpgradeTrap() const;

	// The next level's price, 0 when there is none.
	UFUNCTION(BlueprintCallable)
	int32 GetUpgradePrice() const;

	// Replaces this trap by the next level's class at the same place: the new trap takes the
	// row's level and its stats, the turret slot and the construction component's registration;
	// this trap is destroyed. Nothing happens when there is no next level to build. The caller
	// pays first.
	UFUNCTION(BlueprintCallable)
	void UpgradeTrap(UConstructionComponent* ConstructionComponent);

	// Construction mode on: the footprint shows.
	UFUNCTION()
	void ShowOnConstructMode();

	// Construction mode off: the footprint and the upgrade widget hide.
	UFUNCTION()
	void HideOnConstructMode();

protected:
	void BeginPlay() override;

private:
	// The row of a level, or null without a table, without that row or with rows of another kind.
	const FTrapStatsCard* FindLevelRow(int32 InLevel) const;
	// The row of the level after this one; none at the highest int32 level.
	const FTrapStatsCard* FindNextLevelRow() const;
	// The next level's row when it names a class that an upgrade can spawn.
	const FTrapStatsCard* FindUsableUpgradeRow() const;
};
