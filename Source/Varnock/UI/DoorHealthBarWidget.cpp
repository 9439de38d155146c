/*
 * Each health update is looked up in the curve table, and the row values, cut to whole numbers,
 * pick brushes and sounds from the arrays. The base class keeps the numbers and the trailing
 * value; this class adds the artwork and a shake radius that updates raise and the tick lets
 * decay. The first update comes from NativeConstruct, through BindToOwnerHealth and the virtual
 * UpdateHealthBar.
 */
#include "UI/DoorHealthBarWidget.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/KrobbleBase.h"
#include "Components/OverlaySlot.h"
#include "Kismet/GameplayStatics.h"

void UDoorHealthBarWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	AKrobbleBase* Base = Cast<AKrobbleBase>(UGameplayStatics::GetActorOfClass(this, AKrobbleBase::StaticClass()));
	// The Execute_ calls in BindToOwnerHealth assert that the object implements the interface, so
	// that is checked first.
	if (Base == nullptr || !Base->GetClass()->ImplementsInterface(UDamageable::StaticClass()))
	{
		return;
	}
	// BindToOwnerHealth only reads the current values; later changes arrive through this binding.
	Base->OnHpUpdateDelegate.AddUniqueDynamic(this, &UDoorHealthBarWidget::UpdateHealthBar);
	BindToOwnerHealth(Base);
}

void UDoorHealthBarWidget::UpdateHealthBar(float HpPercent, int32 HpMax)
{
	UHealthBarWidget::UpdateHealthBar(HpPercent, HpMax);
	// Taking the larger value keeps a strong shake going: with 12 left from a frame change, a
	// SmolShake of 1 leaves 12.
	CurrentShake = FMath::Max(SmolShake, CurrentShake);
	UpdateBackground(HpPercent);
	UpdateProgressBar(HpPercent);
}

bool UDoorHealthBarWidget::EvalRow(const TCHAR* RowName, float HpPercent, float& OutValue) const
{
	const FRealCurve* Curve = Curves ? Curves->FindCurve(FName(RowName), FString(), false) : nullptr;
	if (Curve == nullptr)
	{
		return false;
	}
	OutValue = Curve->Eval(HpPercent, 0.0f);
	return true;
}

void UDoorHealthBarWidget::UpdateBackground(float HpPercent)
{
	float Value = 0.0f;
	if (Background == nullptr || !EvalRow(TEXT("Background"), HpPercent, Value))
	{
		return;
	}
	// The starting -1 lets the first update pick its frame without a jolt or an alarm.
	if (LastBackgroundValue != -1.0f && LastBackgroundValue != Value)
	{
		CurrentShake = FMath::Max(FatShake, CurrentShake);
		PlayHealthSound(HpPercent);
	}
	LastBackgroundValue = Value;
	// The fraction is dropped, so 1.9 picks entry 1. An index outside the array leaves the
	// previous brush in place.
	const int32 Index = FMath::TruncToInt(Value);
	if (BackgroundArray.IsValidIndex(Index))
	{
		Background->SetBrush(BackgroundArray[Index]);
	}
}

void UDoorHealthBarWidget::PlayHealthSound(float HpPercent)
{
	float Value = 0.0f;
	if (!EvalRow(TEXT("Sounds"), HpPercent, Value))
	{
		return;
	}
	const int32 Index = FMath::TruncToInt(Value);
	if (SoundsArray.IsValidIndex(Index))
	{
		// The last argument marks this as a UI sound, which plays on while the game is paused.
		UGameplayStatics::PlaySound2D(this, SoundsArray[Index], 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	}
}

void UDoorHealthBarWidget::UpdateProgressBar(float HpPercent)
{
	float Value = 0.0f;
	if (ProgressBar == nullptr || !EvalRow(TEXT("ProgressBar"), HpPercent, Value))
	{
		return;
	}
	const int32 Index = FMath::TruncToInt(Value);
	if (!ProgressBarArray.IsValidIndex(Index))
	{
		return;
	}
	ProgressBar->SetBrush(ProgressBarArray[Index]);
	float Left = 0.0f;
	float Top = 0.0f;
	UOverlaySlot* OverlaySlot = Cast<UOverlaySlot>(ProgressBar->Slot);
	// Both offsets must be readable before the padding is touched, so the bar is never moved along
	// one axis only.
	if (OverlaySlot && EvalRow(TEXT("ProgressBarOffsetLeft"), HpPercent, Left) && EvalRow(TEXT("ProgressBarOffsetTop"), HpPercent, Top))
	{
		OverlaySlot->SetPadding(FMargin(Left, Top, 0.0f, 0.0f));
	}
}

void UDoorHealthBarWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UHealthBarWidget::NativeTick(MyGeometry, InDeltaTime);
	CurrentShake = CurrentShake * (1.0f - InDeltaTime * ShakeRate);
	// A fresh random point each frame makes the jiggle; as the radius nears 0 the widget settles
	// back in its laid-out place.
	SetRenderTranslation(FMath::RandPointInCircle(CurrentShake));
}
