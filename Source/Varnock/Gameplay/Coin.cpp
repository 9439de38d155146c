/*
 * BeginPlay stores the start location and Tick works out the height afresh from it and the game
 * time, so the bob cannot drift; the overlap handler pays the player character and destroys the
 * coin.
 */
#include "Gameplay/Coin.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>

ACoin::ACoin()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ACoin::BeginPlay()
{
	Super::BeginPlay();
	OnActorBeginOverlap.AddUniqueDynamic(this, &ACoin::OnActorOverlap);
	StartLocation = GetActorLocation();
}

void ACoin::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	FRotator Rotation = GetActorRotation();
	Rotation.Yaw += DeltaSeconds * SpinSpeed;
	// Bobs from the start height up to twice the amplitude above it; X and Y stay put.
	const double Time = UGameplayStatics::GetTimeSeconds(this);
	FVector Location = StartLocation;
	// With a start height of 100 and an amplitude of 40, a sine of -1, 0 and 1 gives 100, 140 and
	// 180.
	Location.Z = StartLocation.Z + (std::sin(Time * Frequency) + 1.0) * Amplitude;
	SetActorRotation(Rotation, ETeleportType::None);
	SetActorLocation(Location, false, nullptr, ETeleportType::None);
}

void ACoin::OnActorOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	AVarnockCharacter* Character = Cast<AVarnockCharacter>(OtherActor);
	if (Character == nullptr)
	{
		return;
	}
	// Truncated toward zero: 2.9 pays 2, -2.9 takes 2.
	Character->AddMoney(int32(Value));
	UGameplayStatics::PlaySound2D(this, PickupSound, 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	// Broadcast before Destroy, so listeners run while the coin is still in play.
	OnCoinOverlap.Broadcast();
	Destroy();
}
