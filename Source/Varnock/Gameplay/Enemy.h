#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/Coin.h"
#include "Gameplay/MySpline.h"
#include "UI/BillboardWidgetComponent.h"
#include "Enemy.generated.h"

// The native side of every enemy: a health bar that faces the camera, the objective and the
// player found at the start, turning toward a seen player, and a death into a ragdoll that
// drops a coin and disappears 2 seconds later. Movement, decisions and attacks are content.
UCLASS()
class AEnemy : public ACharacterBase
{
	GENERATED_BODY()

public:
	AEnemy();

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	UBillboardWidgetComponent* HealthWidgetComponent = nullptr;

	// The objective base, found at the start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* allyBase = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* littleDoorTarget = nullptr;

	// While set, the enemy turns toward the player every tick.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool SeePlayer = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool AttackPlayer = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool AtBase = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool AtLittleDoorBase = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Rush = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 SplineNum = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Power = 5;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float attackSpeed = 1.0f;

	// The path to follow, given by the spawner that created the enemy.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AMySpline* Spline = nullptr;

	// The coin dropped at death.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<ACoin> Mycoin;

	// Player character 0, found at the start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ACharacter* player = nullptr;

	// Takes 1000 health through the native damage, whatever a blueprint does with DamageMe.
	UFUNCTION(BlueprintCallable)
	void KillMe();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

	// IDamageable
	void Death_Implementation() override;

	// IAttacker: an enemy's attack is started by content.
	void Attack_Implementation() override;

	// Lets the skeletal mesh fall and pushes it a little, upward and to a random side.
	virtual void Ragdoll();

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	bool bIsAttacking = false;

	// Binds the health bar widget, when it is an enemy health bar, and shows the start health.
	void BindHealthBar();
};
