#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Sound/SoundBase.h"
#include "Coin.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCoinSignature);

// The coin a dead enemy drops: it spins and bobs in place until the player character touches
// it, then pays its value, plays its sound and disappears. Its mesh and collision come from
// the blueprint.
UCLASS()
class ACoin : public AActor
{
	GENERATED_BODY()

public:
	ACoin();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

private:
	// Yaw turn in degrees per second.
	UPROPERTY(EditAnywhere)
	float SpinSpeed = 50.0f;

	UPROPERTY(EditAnywhere)
	USoundBase* PickupSound = nullptr;

public:
	// Money given at pickup, truncated toward zero.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Value = 10.0f;

	// Bob rate, times the game time in seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Frequency = 2.0f;

	// The coin bobs between its start height and the start height plus twice this.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Amplitude = 40.0f;

	// Where the coin stood when play began.
	FVector StartLocation = FVector::ZeroVector;

	// Raised when the player picks the coin up.
	UPROPERTY(BlueprintAssignable)
	FCoinSignature OnCoinOverlap;

private:
	UFUNCTION()
	void OnActorOverlap(AActor* OverlappedActor, AActor* OtherActor);
};
