#include "Construction/ConstructionComponent.h"
#include "Construction/Base_Trap.h"
#include "Construction/Base_Turret.h"
#include "Construction/Construction_Visual.h"
#include "Construction/TurretSlot.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/MeleeWeapon.h"
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Math/RotationMatrix.h"
#include "NiagaraFunctionLibrary.h"

#include <limits>

namespace
{
	// How far the camera looks for a place to build.
	constexpr double TraceLength = 1000.0;

	const FName& TrapTag()
	{
		static const FName Name(TEXT("Trap"));
		return Name;
	}

	const FName& WaterTag()
	{
		static const FName Name(TEXT("Water"));
		return Name;
	}

	const FName& ColorParameter()
	{
		static const FName Name(TEXT("Color"));
		return Name;
	}

	// A highlight colour as the footprints' materials take it: the sRGB colour made linear, alpha
	// dropped.
	FVector HighlightColor(const TCHAR* Hex)
	{
		const FLinearColor Linear(FColor::FromHex(FString(Hex)));
		return FVector(Linear.R, Linear.G, Linear.B);
	}

	// A trap's footprint at rest, under the demolition tool, and under the upgrade tool.
	const FVector& NormalColor()
	{
		static const FVector Color = HighlightColor(TEXT("0022FF00"));
		return Color;
	}

	const FVector& DemolitionColor()
	{
		static const FVector Color = HighlightColor(TEXT("FF000000"));
		return Color;
	}

	const FVector& UpgradeColor()
	{
		static const FVector Color = HighlightColor(TEXT("00FF5A00"));
		return Color;
	}

	// The angle in degrees, 0 to 180, between the horizontal part of a surface's normal and the
	// world's X axis: 0 along +X, 180 along -X, 90 along Y and for a level surface.
	double NormalHeading(const FVector& Normal)
	{
		const FVector Horizontal = Normal.GetSafeNormal2D(1e-8);
		return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Horizontal.X, -1.0, 1.0)));
	}

	// The nearest multiple of the grid, halfway going up; a grid of 0 leaves the value alone.
	double Snap(double Value, double Grid)
	{
		if (Grid == 0.0)
		{
			return Value;
		}
		return FMath::Floor((Grid * 0.5 + Value) / Grid) * Grid;
	}

	// A price taken from the player: negated without overflowing at the int32 limit.
	int32 Cost(int32 Price)
	{
		return int32(FMath::Clamp(-int64(Price), int64(std::numeric_limits<int32>::min()), int64(std::numeric_limits<int32>::max())));
	}

	void DeveloperMessage(int32 Key, float Seconds, const TCHAR* Text)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(Key, Seconds, FColor::Red, FString(Text));
		}
	}
}

UConstructionComponent::UConstructionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UConstructionComponent::BeginPlay()
{
	Super::BeginPlay();
	if (AActor* Owner = GetOwner())
	{
		CameraComponent = Owner->FindComponentByClass<UCameraComponent>();
	}
	// The inputs live on player 0's controller, whoever owns this component.
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		SetupInputComponent(Controller->InputComponent);
	}
}

void UConstructionComponent::SetupInputComponent(UInputComponent* PlayerInputComponent)
{
	UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PlayerInputComponent);
	if (Input == nullptr)
	{
		return;
	}
	// Bound once, construction mode on or off: the mapping contexts decide which keys reach them.
	Input->BindAction(ActivateConstructionModeAction, ETriggerEvent::Triggered, this, &UConstructionComponent::ActivateConstructionMode);
	Input->BindAction(PlaceTrapAction, ETriggerEvent::Triggered, this, &UConstructionComponent::ConstructAction);
	Input->BindAction(CycleTrapAction, ETriggerEvent::Triggered, this, &UConstructionComponent::CycleTrap);
	Input->BindAction(RotateTrapAction, ETriggerEvent::Triggered, this, &UConstructionComponent::RotateTrap);
	Input->BindAction(ChangeModeAction, ETriggerEvent::Triggered, this, &UConstructionComponent::ChangeMode);
}

void UConstructionComponent::ActivateConstructionMode()
{
	// Not while the character is hidden (a cutscene, a turret taking the view).
	const ACharacter* Character = Cast<ACharacter>(GetOwner());
	const USceneComponent* Mesh = Character ? Character->GetMesh() : nullptr;
	if (Mesh == nullptr || !Mesh->IsVisible())
	{
		return;
	}
	bIsConstructionModeActive = !bIsConstructionModeActive;
	if (!bIsConstructionModeActive)
	{
		EndConstructionMode();
		return;
	}
	// The mode needs no reset here: switching off always leaves it at Construction.
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem())
	{
		Subsystem->AddMappingContext(ConstructionMappingContext, 1, FModifyContextOptions());
	}
	CurrentTrapIndex = 0;
	OnConstructionModeEnable.Broadcast();
}

UEnhancedInputLocalPlayerSubsystem* UConstructionComponent::GetInputSubsystem() const
{
	// Player 0's, whoever owns this component.
	const APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	const ULocalPlayer* LocalPlayer = Controller != nullptr ? Controller->GetLocalPlayer() : nullptr;
	return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(LocalPlayer);
}

void UConstructionComponent::DeactivateConstructionMode()
{
	bIsConstructionModeActive = false;
	EndConstructionMode();
}

void UConstructionComponent::EndConstructionMode()
{
	CurrentMode = EConstructionMode::Construction;
	DestroyPreview();
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = GetInputSubsystem())
	{
		Subsystem->RemoveMappingContext(ConstructionMappingContext, FModifyContextOptions());
	}
	OnConstructionModeDisable.Broadcast();
	OnDemolitionModeDisable.Broadcast();
	OnUpgradeModeDisable.Broadcast();
}

void UConstructionComponent::DestroyPreview()
{
	if (IsValid(CurrentDisplayTrap))
	{
		CurrentDisplayTrap->Destroy();
	}
	CurrentDisplayTrap = nullptr;
}

void UConstructionComponent::ChangeMode()
{
	// The new mode is stored first, so that the handlers read it.
	switch (CurrentMode)
	{
	case EConstructionMode::Construction:
		CurrentMode = EConstructionMode::Upgrade;
		OnUpgradeModeEnable.Broadcast();
		break;
	case EConstructionMode::Upgrade:
		CurrentMode = EConstructionMode::Demolition;
		OnUpgradeModeDisable.Broadcast();
		OnDemolitionModeEnable.Broadcast();
		break;
	case EConstructionMode::Demolition:
		CurrentMode = EConstructionMode::Construction;
		OnDemolitionModeDisable.Broadcast();
		break;
	}
}

void UConstructionComponent::CycleTrap(const FInputActionValue& Value)
{
	const bool bBack = Value.Get<float>() > 0.0f;
	// One step round the list, in 64 bits, written so that no index can overflow: past the end is
	// the first trap, before the start the last.
	const int64 Num = EquippedTrapList.Num();
	if (bBack)
	{
		CurrentTrapIndex = CurrentTrapIndex < 1 ? Num - 1 : (CurrentTrapIndex - 1 >= Num ? 0 : CurrentTrapIndex - 1);
	}
	else
	{
		CurrentTrapIndex = CurrentTrapIndex < -1 ? Num - 1 : (CurrentTrapIndex >= Num - 1 ? 0 : CurrentTrapIndex + 1);
	}
	DestroyPreview();
	OnTrapCycledDelegate.Broadcast(bBack ? int8(1) : int8(-1));
}

void UConstructionComponent::RotateTrap()
{
	if (IsValid(CurrentDisplayTrap))
	{
		TrapRotation += 90.0f;
		if (TrapRotation >= 360.0f)
		{
			TrapRotation = 0.0f;
		}
	}
	UpdatePreviewRotation();
}

void UConstructionComponent::UpdatePreviewRotation()
{
	AConstruction_Visual* Preview = CurrentDisplayTrap;
	if (!IsValid(Preview))
	{
		return;
	}
	Preview->SetActorRotation(FRotator::ZeroRotator, ETeleportType::None);
	switch (Preview->TrapType)
	{
	case ETrapType::GroundTrap:
	case ETrapType::Turret:
		Preview->SetActorRotation(FRotator(0.0, TrapRotation, 0.0), ETeleportType::None);
		break;
	case ETrapType::WallTrap:
		// X along the wall's normal, then pitched so that the preview's up axis leaves the wall.
		Preview->SetActorRotation(FRotationMatrix::MakeFromX(CurrentHitResult.ImpactNormal).Rotator(), ETeleportType::None);
		Preview->AddActorLocalRotation(FRotator(-90.0, 0.0, 0.0), false, nullptr, ETeleportType::None);
		Preview->AddActorLocalRotation(FRotator(0.0, TrapRotation, 0.0), false, nullptr, ETeleportType::None);
		break;
	default:
		break;
	}
}

ABase_Trap* UConstructionComponent::GetSelectedTrap() const
{
	// Compared in 64 bits: an index past the list selects nothing, whatever its low bits.
	if (CurrentTrapIndex < 0 || CurrentTrapIndex >= int64(EquippedTrapList.Num()))
	{
		return nullptr;
	}
	UClass* Class = EquippedTrapList[int32(CurrentTrapIndex)].Get();
	if (Class == nullptr || !Class->IsChildOf(ABase_Trap::StaticClass()))
	{
		return nullptr;
	}
	return Class->GetDefaultObject<ABase_Trap>();
}

void UConstructionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bIsConstructionModeActive)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!IsValid(CameraComponent) || World == nullptr)
	{
		return;
	}
	if (EquippedTrapList.Num() == 0)
	{
		DeveloperMessage(-1, 5.0f, TEXT("No traps equipped"));
		return;
	}

	const FVector Start = CameraComponent->GetComponentLocation();
	const FVector End = Start + CameraComponent->GetForwardVector() * TraceLength;
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(GetOwner());
	if (IsValid(CurrentDisplayTrap))
	{
		Params.AddIgnoredActor(CurrentDisplayTrap);
	}
	if (!World->LineTraceSingleByChannel(CurrentHitResult, Start, End, ECC_GameTraceChannel4, Params))
	{
		// The sky: no preview, and the highlight stays where it was.
		DestroyPreview();
		return;
	}

	// A highlighted trap that was demolished or upgraded since is no trap to restore.
	if (!IsValid(LastHitTrap))
	{
		LastHitTrap = nullptr;
	}
	if (CurrentMode == EConstructionMode::Construction)
	{
		if (LastHitTrap != nullptr)
		{
			RestoreHighlight(LastHitTrap);
		}
		PlacePreview();
		return;
	}

	// The upgrade and demolition tools show no preview; they light the trap under the camera.
	AActor* Hit = CurrentHitResult.GetActor();
	if (Hit == nullptr)
	{
		DestroyPreview();
		return;
	}
	if (LastHitTrap != nullptr)
	{
		RestoreHighlight(LastHitTrap);
	}
	ABase_Trap* Trap = Cast<ABase_Trap>(Hit);
	if (Trap == nullptr)
	{
		DestroyPreview();
		return;
	}
	LastHitTrap = Trap;
	if (CurrentMode == EConstructionMode::Demolition)
	{
		if (Trap->BoundsMesh != nullptr)
		{
			Trap->BoundsMesh->SetVectorParameterValueOnMaterials(ColorParameter(), DemolitionColor());
		}
	}
	else
	{
		if (Trap->BoundsMesh != nullptr)
		{
			Trap->BoundsMesh->SetVectorParameterValueOnMaterials(ColorParameter(), UpgradeColor());
		}
		if (Trap->UpgradeWidget != nullptr)
		{
			Trap->UpgradeWidget->SetVisibility(true, false);
		}
	}
	DestroyPreview();
}

void UConstructionComponent::RestoreHighlight(ABase_Trap* Trap)
{
	if (Trap->BoundsMesh != nullptr)
	{
		Trap->BoundsMesh->SetVectorParameterValueOnMaterials(ColorParameter(), NormalColor());
	}
	if (Trap->UpgradeWidget != nullptr)
	{
		Trap->UpgradeWidget->SetVisibility(false, false);
	}
}

void UConstructionComponent::SpawnTrapVisual()
{
	if (IsValid(CurrentDisplayTrap))
	{
		return;
	}
	CurrentDisplayTrap = nullptr;
	const ABase_Trap* Selected = GetSelectedTrap();
	UWorld* World = GetWorld();
	if (Selected == nullptr || World == nullptr)
	{
		return;
	}
	UClass* Visual = Selected->PlacingVisual.Get();
	if (Visual != nullptr && Visual->IsChildOf(AConstruction_Visual::StaticClass()))
	{
		// Unturned, so that the preview measures its footprint along its own axes.
		const FVector Location = CurrentHitResult.Location;
		const FRotator Rotation = FRotator::ZeroRotator;
		CurrentDisplayTrap = Cast<AConstruction_Visual>(World->SpawnActor(Visual, &Location, &Rotation));
	}
	if (CurrentDisplayTrap != nullptr)
	{
		CurrentDisplayTrap->TrapType = Selected->type;
		CurrentDisplayTrap->Price = float(Selected->GetBasePrice());
	}
	UpdatePreviewRotation();
}

void UConstructionComponent::PlacePreview()
{
	const ABase_Trap* Selected = GetSelectedTrap();
	if (Selected == nullptr)
	{
		DestroyPreview();
		return;
	}
	AActor* Hit = CurrentHitResult.GetActor();
	switch (Selected->type)
	{
	case ETrapType::WallTrap:
		PlaceWallPreview(Hit);
		break;
	case ETrapType::GroundTrap:
		PlaceGroundPreview(Hit);
		break;
	case ETrapType::Turret:
		PlaceTurretPreview(Hit);
		break;
	default:
		DestroyPreview();
		break;
	}
}

void UConstructionComponent::PlaceWallPreview(AActor* Hit)
{
	const FVector& Normal = CurrentHitResult.ImpactNormal;
	if (FMath::Abs(Normal.Z) > 1e-8)
	{
		// Not a wall.
		DestroyPreview();
		return;
	}
	SpawnTrapVisual();
	// Every frame, so that the preview faces out of whichever wall is under the camera.
	UpdatePreviewRotation();
	if (Hit == nullptr)
	{
		return;
	}
	// Over a wall trap the preview holds still; over any other trap it goes. A turret slot is no
	// trap here, whatever its tags: it is judged as a wall.
	if (Hit->ActorHasTag(TrapTag()) && !Hit->IsA<ATurretSlot>())
	{
		const ABase_Trap* HitTrap = Cast<ABase_Trap>(Hit);
		if (HitTrap == nullptr || HitTrap->type != ETrapType::WallTrap)
		{
			DestroyPreview();
		}
		return;
	}
	// Walls must face along a world axis.
	const double Heading = NormalHeading(Normal);
	if (Heading > 0.05 && FMath::Abs(Heading - 90.0) > 0.05 && FMath::Abs(Heading - 180.0) > 0.05)
	{
		DestroyPreview();
		return;
	}
	if (CurrentDisplayTrap != nullptr)
	{
		SnapPreviewToGrid();
	}
}

void UConstructionComponent::PlaceGroundPreview(AActor* Hit)
{
	SpawnTrapVisual();
	if (Hit == nullptr)
	{
		return;
	}
	const FVector& Normal = CurrentHitResult.ImpactNormal;
	if (Hit->ActorHasTag(TrapTag()))
	{
		// Only beside another ground trap, looking at one of its sides.
		const ABase_Trap* HitTrap = Cast<ABase_Trap>(Hit);
		if (HitTrap == nullptr || HitTrap->type != ETrapType::GroundTrap || FMath::Abs(Normal.Z) > 0.05)
		{
			DestroyPreview();
			return;
		}
		if (CurrentDisplayTrap == nullptr || CurrentDisplayTrap->BoundsMesh == nullptr || HitTrap->SnappingBox == nullptr)
		{
			return;
		}
		// Touching it on the side the camera sees, one percent apart; no grid on this path.
		const FVector Beside = Hit->GetActorLocation();
		const FVector PreviewExtent = CurrentDisplayTrap->BoundsMesh->Bounds.BoxExtent;
		const FVector TrapExtent = HitTrap->SnappingBox->Bounds.BoxExtent;
		const FVector& Side = CurrentHitResult.Normal;
		const FVector Location(Beside.X + (PreviewExtent.X + TrapExtent.X) * (Side.X * 1.01),
			Beside.Y + (PreviewExtent.Y + TrapExtent.Y) * (Side.Y * 1.01), Beside.Z);
		CurrentDisplayTrap->SetActorLocation(Location, false, nullptr, ETeleportType::None);
		return;
	}
	// Perfectly level ground only, and not water.
	if (Normal.Z != 1.0 || Hit->ActorHasTag(WaterTag()))
	{
		DestroyPreview();
		return;
	}
	if (CurrentDisplayTrap != nullptr)
	{
		SnapPreviewToGrid();
	}
}

void UConstructionComponent::PlaceTurretPreview(AActor* Hit)
{
	SpawnTrapVisual();
	if (Hit == nullptr)
	{
		return;
	}
	ATurretSlot* Slot = Cast<ATurretSlot>(Hit);
	if (CurrentDisplayTrap == nullptr)
	{
		DeveloperMessage(10, 0.5f, TEXT("Current Selected Trap Visual is not Set"));
		return;
	}
	// The preview judges the slot it is shown on (none off a slot).
	CurrentDisplayTrap->TurretSlot = Slot;
	if (Slot != nullptr)
	{
		// On the slot's own spot, as it is; a slot without one offers no place.
		if (!IsValid(Slot->TurretLocation))
		{
			DestroyPreview();
			return;
		}
		CurrentDisplayTrap->SetActorLocation(Slot->TurretLocation->GetComponentLocation(), false, nullptr, ETeleportType::None);
		return;
	}
	// Off a slot the preview still shows on level ground, as a place where no turret can go.
	if (Hit->ActorHasTag(TrapTag()) || FMath::Abs(CurrentHitResult.ImpactNormal.Z - 1.0) > 0.05)
	{
		DestroyPreview();
		return;
	}
	SnapPreviewToGrid();
}

void UConstructionComponent::SnapPreviewToGrid()
{
	AConstruction_Visual* Preview = CurrentDisplayTrap;
	if (!IsValid(Preview))
	{
		return;
	}
	const FVector& L = CurrentHitResult.Location;
	const double Grid = double(GridSize);
	FVector Location;
	switch (Preview->TrapType)
	{
	case ETrapType::GroundTrap:
	case ETrapType::Turret:
		Location = FVector(Snap(L.X, Grid), Snap(L.Y, Grid), L.Z);
		break;
	case ETrapType::WallTrap:
	{
		// On the wall's plane: the coordinate across the wall stays where the camera hit it.
		const double Heading = NormalHeading(CurrentHitResult.ImpactNormal);
		if (Heading > 0.1 && FMath::Abs(Heading - 180.0) > 0.1)
		{
			Location = FVector(Snap(L.X, Grid), L.Y, Snap(L.Z, Grid));
		}
		else
		{
			Location = FVector(L.X, Snap(L.Y, Grid), Snap(L.Z, Grid));
		}
		break;
	}
	default:
		return;
	}
	Preview->SetActorLocation(Location, false, nullptr, ETeleportType::None);
}

void UConstructionComponent::ConstructAction()
{
	AVarnockCharacter* Character = Cast<AVarnockCharacter>(GetOwner());
	if (Character == nullptr)
	{
		return;
	}
	switch (CurrentMode)
	{
	case EConstructionMode::Construction:
		PlaceTrap(Character);
		break;
	case EConstructionMode::Demolition:
		DemolishTrap(Character);
		break;
	case EConstructionMode::Upgrade:
		UpgradeHoveredTrap(Character);
		break;
	}
}

void UConstructionComponent::PlaceTrap(AVarnockCharacter* Character)
{
	AConstruction_Visual* Preview = CurrentDisplayTrap;
	if (!IsValid(Preview) || !Preview->bCanBePlaced)
	{
		return;
	}
	const ABase_Trap* Selected = GetSelectedTrap();
	if (Selected == nullptr)
	{
		return;
	}
	// The preview judged its slot before this frame's input: a turret placed on it since (a
	// second place input in the same frame) has taken it.
	ATurretSlot* Slot = Preview->TurretSlot;
	if (Selected->IsA<ABase_Turret>() && IsValid(Slot) && IsValid(Slot->PlacedTrap))
	{
		return;
	}
	const int32 Price = Selected->GetBasePrice();
	if (!Character->CanBuy(Price))
	{
		return;
	}
	Character->AddMoney(Cost(Price));
	PlayBuildMontage(Character);

	// Paid before the trap exists: a spawn that fails keeps the money.
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const FVector Location = Preview->GetActorLocation();
	const FRotator Rotation = Preview->GetActorRotation();
	ABase_Trap* Trap = Cast<ABase_Trap>(World->SpawnActor(Selected->GetClass(), &Location, &Rotation, Params));
	if (Trap == nullptr)
	{
		return;
	}
	SpawnEffectOn(Trap);
	ABase_Turret* Turret = Cast<ABase_Turret>(Trap);
	if (Turret != nullptr && IsValid(Slot))
	{
		Turret->TurretSlot = Slot;
		Slot->PlacedTrap = Turret;
	}
	RegisterTrap(Trap);
}

void UConstructionComponent::UpgradeHoveredTrap(AVarnockCharacter* Character)
{
	AActor* Hit = CurrentHitResult.GetActor();
	ABase_Trap* Trap = Cast<ABase_Trap>(Hit);
	if (Trap == nullptr || !Trap->ActorHasTag(TrapTag()) || !Trap->CanUpgradeTrap())
	{
		return;
	}
	const int32 Price = Trap->GetUpgradePrice();
	if (!Character->CanBuy(Price))
	{
		return;
	}
	PlayBuildMontage(Character);
	Character->AddMoney(Cost(Price));
	LastRegisteredTrap = nullptr;
	Trap->UpgradeTrap(this);
	// The effect plays on the trap that stands there now: the new one, or the old one if the
	// upgrade could not spawn its successor.
	ABase_Trap* Standing = LastRegisteredTrap.Get();
	SpawnEffectOn(Standing != nullptr ? Standing : Trap);
}

void UConstructionComponent::DemolishTrap(AVarnockCharacter* Character)
{
	AActor* Hit = CurrentHitResult.GetActor();
	ABase_Trap* Trap = Cast<ABase_Trap>(Hit);
	if (Trap == nullptr || !Trap->ActorHasTag(TrapTag()))
	{
		return;
	}
	// Half of the current level's price, rounded toward zero.
	Character->AddMoney(Trap->Price / 2);
	PlayBuildMontage(Character);
	// The slot is freed only from the turret it names.
	if (ABase_Turret* Turret = Cast<ABase_Turret>(Trap))
	{
		ATurretSlot* Slot = Turret->TurretSlot;
		if (IsValid(Slot) && Slot->PlacedTrap == Turret)
		{
			Slot->PlacedTrap = nullptr;
		}
	}
	UWorld* World = GetWorld();
	if (TrapPlacementEffect != nullptr && World != nullptr)
	{
		UNiagaraFunctionLibrary::SpawnSystemAtLocation(World, TrapPlacementEffect, Trap->GetActorLocation(), Trap->GetActorRotation(), FVector(1.0, 1.0, 1.0),
			true, true, ENCPoolMethod::None, true);
	}
	// Gone at once: the camera's hit reads none from here on, so it cannot be refunded twice.
	Trap->Destroy();
}

void UConstructionComponent::SpawnEffectOn(ABase_Trap* Trap) const
{
	if (TrapPlacementEffect == nullptr || !IsValid(Trap) || Trap->GetRootComponent() == nullptr)
	{
		return;
	}
	UNiagaraFunctionLibrary::SpawnSystemAttached(TrapPlacementEffect, Trap->GetRootComponent(), NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
		EAttachLocation::KeepRelativeOffset, true, true, ENCPoolMethod::None, true);
}

void UConstructionComponent::PlayBuildMontage(AVarnockCharacter* Character)
{
	USkeletalMeshComponent* Mesh = Character->GetMesh();
	UAnimInstance* Anim = Mesh != nullptr ? Mesh->GetAnimInstance() : nullptr;
	if (Anim == nullptr)
	{
		return;
	}
	// A montage that did not start will never blend out: the blade stays as it is.
	if (Anim->Montage_Play(TrapPlacementMontage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true) <= 0.0f)
	{
		return;
	}
	if (IsValid(Character->MeleeWeapon))
	{
		Character->MeleeWeapon->HideWeaponBlade(true);
	}
	FOnMontageBlendingOutStarted BlendingOut;
	BlendingOut.BindUObject(this, &UConstructionComponent::BuildMontageBlendedOutDelegate);
	Anim->Montage_SetBlendingOutDelegate(BlendingOut, TrapPlacementMontage);
}

void UConstructionComponent::RegisterTrap(ABase_Trap* Trap)
{
	if (Trap == nullptr)
	{
		return;
	}
	LastRegisteredTrap = Trap;
	OnConstructionModeEnable.AddDynamic(Trap, &ABase_Trap::ShowOnConstructMode);
	OnConstructionModeDisable.AddDynamic(Trap, &ABase_Trap::HideOnConstructMode);
	if (ABase_Turret* Turret = Cast<ABase_Turret>(Trap))
	{
		OnConstructionModeEnable.AddDynamic(Turret, &ABase_Turret::ShowArea);
		OnConstructionModeDisable.AddDynamic(Turret, &ABase_Turret::HideArea);
	}
}

void UConstructionComponent::BuildMontageBlendedOutDelegate(UAnimMontage* animMontage, bool bInterrupted)
{
	// Ended or interrupted alike: the blade comes back and the spray goes.
	AVarnockCharacter* Character = Cast<AVarnockCharacter>(GetOwner());
	if (Character == nullptr)
	{
		return;
	}
	if (IsValid(Character->MeleeWeapon))
	{
		Character->MeleeWeapon->HideWeaponBlade(false);
	}
	if (Character->PaintSprayMesh != nullptr)
	{
		Character->PaintSprayMesh->SetVisibility(false, false);
	}
}
