#include "Gameplay/Coin.h"

ACoin::ACoin()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ACoin::BeginPlay()
{
	Super::BeginPlay();
}

void ACoin::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void ACoin::OnActorOverlap(AActor* OverlappedActor, AActor* OtherActor)
{
	(void)OverlappedActor;
	(void)OtherActor;
}
