/*
 * Decides whether a trap may be built where its preview stands. BeginPlay records the footprint's
 * box and the player who pays; a derived preview then calls UpdateCorners once and UpdateValidity
 * from its own tick. UpdateValidity picks the test by TrapType, stores the answer in bCanBePlaced
 * and tints the meshes with it. TrapType, Price, TurretSlot and OverlappingActors are read but not
 * worked out here, so the answer is only as fresh as their last write.
 */
#include "Construction/Construction_Visual.h"
#include "Construction/Base_Trap.h"
#include "Construction/TurretSlot.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>

AConstruction_Visual::AConstruction_Visual()
{
	// The derived previews turn ticking on in their own constructors, which run after this one.
	PrimaryActorTick.bCanEverTick = false;

	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);

	UpLeft = CreateDefaultSubobject<USceneComponent>(TEXT("UpLeft"));
	UpLeft->SetupAttachment(Root);
	UpRight = CreateDefaultSubobject<USceneComponent>(TEXT("UpRight"));
	UpRight->SetupAttachment(Root);
	DownLeft = CreateDefaultSubobject<USceneComponent>(TEXT("DownLeft"));
	DownLeft->SetupAttachment(Root);
	DownRight = CreateDefaultSubobject<USceneComponent>(TEXT("DownRight"));
	DownRight->SetupAttachment(Root);

	BoundsMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("BoundsMesh"));
	BoundsMesh->SetCollisionProfileName(FName(TEXT("NoCollision")));
	BoundsMesh->SetupAttachment(Root);

	bCanBePlaced = true;
	TurretSlot = nullptr;
	OverlappingActors.Empty();
	TrapType = ETrapType::GroundTrap;
}

void AConstruction_Visual::BeginPlay()
{
	Super::BeginPlay();
	World = GetWorld();
	Player = Cast<AVarnockCharacter>(UGameplayStatics::GetPlayerCharacter(this, 0));
	// Spawned unturned, so the world box is the footprint along the preview's own axes.
	PreviewBounds = BoundsMesh->Bounds;
}

void AConstruction_Visual::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

// Needs PreviewBounds, so it must run after BeginPlay here. An extent of 50 by 30 puts UpLeft at
// (50, 30, 5) and DownRight at (-50, -30, 5). The positions are relative to the root, so the
// corners follow its moves and turns without another call.
void AConstruction_Visual::UpdateCorners()
{
	const FVector E = PreviewBounds.BoxExtent;
	UpLeft->SetRelativeLocation(FVector(E.X, E.Y, 5.0), false, nullptr, ETeleportType::None);
	UpRight->SetRelativeLocation(FVector(E.X, -E.Y, 5.0), false, nullptr, ETeleportType::None);
	DownLeft->SetRelativeLocation(FVector(-E.X, E.Y, 5.0), false, nullptr, ETeleportType::None);
	DownRight->SetRelativeLocation(FVector(-E.X, -E.Y, 5.0), false, nullptr, ETeleportType::None);
}

bool AConstruction_Visual::ProbeCorner(const USceneComponent* Corner, FVector& OutProbeEnd) const
{
	// Along the preview's own up axis: down on the ground, into the wall on a wall.
	const FVector Start = Corner->GetComponentLocation();
	// A corner sits 5 units above the placement plane, so a probe of 10 units ends 5 units beyond
	// it.
	OutProbeEnd = Start - Corner->GetUpVector() * 10.0;
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(this);
	FHitResult Hit;
	return World->LineTraceSingleByChannel(Hit, Start, OutProbeEnd, ECC_WorldStatic, Params);
}

// Without a valid player the money is not read and the answer is no. A price of 99.9 counts as 99,
// so a player with 99 can pay it.
bool AConstruction_Visual::PlayerCanPay() const
{
	// The price truncated toward zero; compared in double so that no price can overflow an int32.
	return IsValid(Player) && double(Player->GetMoney()) >= std::trunc(double(Price));
}

void AConstruction_Visual::UpdateValidity(UMeshComponent* Mesh)
{
	if (World == nullptr)
	{
		// The probes need the world, so this call only fetches it and leaves bCanBePlaced and the
		// colours as they were.
		World = GetWorld();
		return;
	}

	bool bValid = false;
	switch (TrapType)
	{
	case ETrapType::GroundTrap:
	case ETrapType::WallTrap:
		// All four probes every frame, whatever the others found.
		bUpLeftHit = ProbeCorner(UpLeft, UpLeftProbeEnd);
		bUpRightHit = ProbeCorner(UpRight, UpRightProbeEnd);
		bDownLeftHit = ProbeCorner(DownLeft, DownLeftProbeEnd);
		bDownRightHit = ProbeCorner(DownRight, DownRightProbeEnd);
		// A single corner hanging over an edge is enough to refuse the spot.
		bValid = OverlappingActors.Num() == 0 && bUpLeftHit && bUpRightHit && bDownLeftHit && bDownRightHit && PlayerCanPay();
		break;
	case ETrapType::Turret:
		// The slot takes the place of the corner probes. It counts as free when PlacedTrap is null
		// or names a destroyed turret.
		bValid = IsValid(TurretSlot) && !IsValid(TurretSlot->PlacedTrap) && OverlappingActors.Num() == 0 && PlayerCanPay();
		break;
	default:
		// Any other type keeps the previous answer and colours.
		return;
	}

	const FLinearColor& Color = bValid ? ValidColor : InvalidColor;
	const FVector Rgb(Color.R, Color.G, Color.B);
	static const FName ColorParameter(TEXT("Color"));
	if (Mesh != nullptr)
	{
		Mesh->SetVectorParameterValueOnMaterials(ColorParameter, Rgb);
	}
	BoundsMesh->SetVectorParameterValueOnMaterials(ColorParameter, Rgb);
	bCanBePlaced = bValid;
}
