#include "Gameplay/Enemy.h"

AEnemy::AEnemy()
{
	PrimaryActorTick.bCanEverTick = true;
	HealthWidgetComponent = CreateDefaultSubobject<UBillboardWidgetComponent>(TEXT("HealtWidgetComponent"));
	HealthWidgetComponent->SetupAttachment(GetRootComponent());
}

void AEnemy::KillMe()
{
	ACharacterBase::DamageMe_Implementation(1000);
}

void AEnemy::BeginPlay()
{
	Super::BeginPlay();
}

void AEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void AEnemy::Death_Implementation()
{
	ACharacterBase::Death_Implementation();
}

void AEnemy::Attack_Implementation()
{
}

void AEnemy::Ragdoll()
{
}

void AEnemy::BindHealthBar()
{
}
