/*
 * Moves two minimap sprites with the first player every frame. Tick starts from the controller
 * remembered at BeginPlay, reads its current pawn for the position and the arrow's yaw, and its
 * camera manager for the cone's yaw. Reading the pawn anew each time lets the marks follow when
 * the player possesses another one.
 */
#include "Gameplay/PlayerMinimapSprites.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Engine/World.h"

APlayerMinimapSprites::APlayerMinimapSprites()
{
	PrimaryActorTick.bCanEverTick = true;
	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root :"));
	SetRootComponent(Root);
	ArrowSprite = CreateDefaultSubobject<UPaperSpriteComponent>(TEXT("ArrowSprite"));
	ArrowSprite->SetupAttachment(Root);
	VisionConeSprite = CreateDefaultSubobject<UPaperSpriteComponent>(TEXT("VisionConeSprite"));
	VisionConeSprite->SetupAttachment(Root);
}

void APlayerMinimapSprites::BeginPlay()
{
	AActor::BeginPlay();
	PlayerController = UGameplayStatics::GetPlayerController(GetWorld(), 0);
}

void APlayerMinimapSprites::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
	// The pointer is weak, so a destroyed controller reads as null here and the sprites stay where
	// they were last placed.
	APlayerController* Controller = PlayerController.Get();
	if (Controller == nullptr || ArrowSprite == nullptr || VisionConeSprite == nullptr)
	{
		return;
	}
	APawn* Pawn = Controller->GetPawn();
	APlayerCameraManager* CameraManager = Controller->PlayerCameraManager;
	if (Pawn == nullptr || CameraManager == nullptr)
	{
		return;
	}
	// No arrow while the player steers something that is not a character (a turret).
	ArrowSprite->SetHiddenInGame(Cast<ACharacter>(Pawn) == nullptr, true);

	// A pawn without a root component is treated as standing at the world origin with no rotation.
	const USceneComponent* PawnRoot = Pawn->GetRootComponent();
	const FVector P = PawnRoot ? PawnRoot->GetComponentLocation() : FVector::ZeroVector;
	const FRotator R = PawnRoot ? PawnRoot->GetComponentRotation() : FRotator::ZeroRotator;

	// Read before the rotation is written, so that the sprite's own pitch and roll can be put back
	// with the new yaw.
	const FRotator Arrow = ArrowSprite->GetComponentRotation();
	ArrowSprite->SetWorldLocation(FVector(P.X, P.Y, ArrowSprite->GetComponentLocation().Z), false, nullptr, ETeleportType::None);
	// The sprite is turned a quarter further than the pawn: a pawn yaw of 30 gives an arrow yaw of
	// 120.
	ArrowSprite->SetWorldRotation(FRotator(Arrow.Pitch, R.Yaw + 90.0, Arrow.Roll), false, nullptr, ETeleportType::None);

	const FRotator Cone = VisionConeSprite->GetComponentRotation();
	VisionConeSprite->SetWorldLocation(FVector(P.X, P.Y, VisionConeSprite->GetComponentLocation().Z), false, nullptr, ETeleportType::None);
	// The yaw comes from the camera, not the pawn, so the cone can point away from the arrow when
	// the player looks aside.
	VisionConeSprite->SetWorldRotation(FRotator(Cone.Pitch, CameraManager->GetCameraRotation().Yaw + 90.0, Cone.Roll), false, nullptr, ETeleportType::None);
}
