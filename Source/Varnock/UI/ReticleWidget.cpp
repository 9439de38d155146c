/*
 * Picks the reticle each frame from the pawn player 0 controls, so a change of pawn needs no
 * event. Any pawn other than a turret or the character leaves the widget as it was.
 */
#include "UI/ReticleWidget.h"
#include "Construction/Base_Turret.h"
#include "Construction/ConstructionComponent.h"
#include "Construction/Construction_Visual.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

void UReticleWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	if (ReticleImage == nullptr)
	{
		return;
	}
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return;
	}
	APawn* Pawn = Controller->GetPawn();
	if (Cast<ABase_Turret>(Pawn) != nullptr)
	{
		ReticleImage->SetBrush(TurretReticle);
		ReticleImage->SetVisibility(ESlateVisibility::Visible);
		// Clearing the angle and the target state together makes the character's reticle start
		// upright after a turret.
		SetRenderTransformAngle(0.0f);
		TargetAngle = 0.0f;
		bOnTarget = false;
		return;
	}
	if (AVarnockCharacter* Character = Cast<AVarnockCharacter>(Pawn))
	{
		UpdateNormalReticle(Character, InDeltaTime);
	}
}

void UReticleWidget::UpdateNormalReticle(AVarnockCharacter* Character, float DeltaTime)
{
	UConstructionComponent* Construction = Character->GetConstructionComponent();
	if (Construction == nullptr)
	{
		return;
	}
	// A preview exists only with the construction tool; a trap under the camera counts with any.
	const AConstruction_Visual* Preview = Construction->GetCurrentDisplayTrap();
	const bool bNowOnTarget = (IsValid(Preview) && Preview->bCanBePlaced) || Cast<ABase_Trap>(Construction->CurrentHitResult.GetActor()) != nullptr;
	if (bNowOnTarget != bOnTarget)
	{
		// Both going on and coming off a target subtract: from 0 the target angle goes to -45,
		// then to -90, so the turn never reverses.
		TargetAngle -= 45.0f;
	}
	bOnTarget = bNowOnTarget;

	ReticleImage->SetBrush(NormalReticle);
	ReticleImage->SetVisibility(Construction->bIsConstructionModeActive ? ESlateVisibility::Visible : ESlateVisibility::Hidden);

	const float Angle = GetRenderTransformAngle();
	// With the default rate of 20, a frame of 1/60 second covers a third of the gap: from 0 toward
	// -45 the first step reaches -15.
	SetRenderTransformAngle(Angle + (TargetAngle - Angle) * (DeltaTime * RotationRate));
}
