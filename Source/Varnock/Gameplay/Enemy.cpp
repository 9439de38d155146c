#include "Gameplay/Enemy.h"
#include "Gameplay/KrobbleBase.h"
#include "UI/EnemyHealthBarWidget.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Math/RotationMatrix.h"

namespace
{
	// A draw of the C library generator as a fraction in [0, 1].
	float RandomFraction()
	{
		return float(FMath::Rand() & 0x7FFF) / 32767.0f;
	}
}

AEnemy::AEnemy()
{
	PrimaryActorTick.bCanEverTick = true;
	HealthWidgetComponent = CreateDefaultSubobject<UBillboardWidgetComponent>(TEXT("HealtWidgetComponent"));
	HealthWidgetComponent->SetupAttachment(GetRootComponent());
}

void AEnemy::KillMe()
{
	// The native damage, so that a blueprint's DamageMe cannot soften it.
	ACharacterBase::DamageMe_Implementation(1000);
}

void AEnemy::BeginPlay()
{
	Super::BeginPlay();
	allyBase = UGameplayStatics::GetActorOfClass(this, AKrobbleBase::StaticClass());
	player = UGameplayStatics::GetPlayerCharacter(this, 0);
	BindHealthBar();
}

void AEnemy::BindHealthBar()
{
	if (HealthWidgetComponent == nullptr)
	{
		return;
	}
	UEnemyHealthBarWidget* Bar = Cast<UEnemyHealthBarWidget>(HealthWidgetComponent->GetWidget());
	if (Bar == nullptr)
	{
		return;
	}
	// The handler is bound by name (it is not public), as content would bind it.
	const FName UpdateName(TEXT("UpdateHealthBar"));
	FScriptDelegate Update;
	Update.BindUFunction(Bar, UpdateName);
	OnHpUpdateDelegate.AddUnique(Update);

	// The bar shows the starting health at once, through the same function.
	TDynamicDelegate<void, float, int32> Once;
	Once.BindUFunction(Bar, UpdateName);
	Once.ExecuteIfBound(IDamageable::Execute_GetHPNormalized(this), IDamageable::Execute_GetHPMax(this));
}

void AEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (!SeePlayer || player == nullptr)
	{
		return;
	}
	const FVector Direction = player->GetActorLocation() - GetActorLocation();
	const FRotator LookAt = FRotationMatrix::MakeFromX(Direction).Rotator();
	// Turned on the ground only: a player above or below does not tilt the enemy.
	SetActorRotation(FRotator(0.0f, LookAt.Yaw, LookAt.Roll), ETeleportType::None);
}

void AEnemy::Death_Implementation()
{
	ACharacterBase::Death_Implementation();
	Ragdoll();
	SetLifeSpan(2.0f);
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	UWorld* World = GetWorld();
	if (World != nullptr && Mycoin.Get() != nullptr && Mycoin.Get()->IsChildOf(ACoin::StaticClass()))
	{
		const FVector Location = GetActorLocation();
		const FRotator Rotation = GetActorRotation();
		World->SpawnActor(Mycoin.Get(), &Location, &Rotation);
	}
}

void AEnemy::Attack_Implementation()
{
}

void AEnemy::Ragdoll()
{
	USkeletalMeshComponent* SkeletalMesh = GetMesh();
	if (SkeletalMesh == nullptr)
	{
		return;
	}
	SkeletalMesh->SetSimulatePhysics(true);
	SkeletalMesh->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
	// Drawn in this order: up first, then sideways, then forward.
	const float Z = 0.2f + 0.8f * RandomFraction();
	const float Y = 2.0f * RandomFraction() - 1.0f;
	const float X = 2.0f * RandomFraction() - 1.0f;
	SkeletalMesh->AddImpulse(FVector(X, Y, Z), NAME_None, false);
}
