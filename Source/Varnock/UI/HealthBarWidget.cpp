/*
 * An update stores the new fraction and writes the numbers at once; the tick then moves the
 * trailing value toward it and hands both to the material. BindToOwnerHealth gives the bar its
 * starting values.
 */
#include "UI/HealthBarWidget.h"
#include "Gameplay/Damageable.h"
#include "Materials/MaterialInstanceDynamic.h"

void UHealthBarWidget::UpdateHealthBar(float HpPercent, int32 HpMax)
{
	// Set before the text check, so the bar still follows health when a text block is absent.
	TargetPercent = HpPercent;
	if (HpText == nullptr || HpMaxText == nullptr)
	{
		return;
	}
	HpMaxText->SetText(FText::FromString(FString::FromInt(HpMax)));
	// Rounded, not truncated: the single-precision product of 100 and 0.53 is 52.99..., and a
	// living owner with 1 of 41 must not read 0.
	const int32 Current = FMath::RoundToInt(float(HpMax) * HpPercent);
	HpText->SetText(FText::FromString(FString::FromInt(Current)));
}

void UHealthBarWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	// With DelayRate 5, a frame of 0.1 s closes half the gap: from 1.0 toward 0.5 it lands on
	// 0.75.
	DelayedPercent = DelayedPercent + InDeltaTime * DelayRate * (TargetPercent - DelayedPercent);
	if (ProgressBar == nullptr)
	{
		return;
	}
	if (UMaterialInstanceDynamic* Material = ProgressBar->GetDynamicMaterial())
	{
		static const FName ValueName(TEXT("Value"));
		static const FName DelayedValueName(TEXT("DelayedValue"));
		Material->SetScalarParameterValue(ValueName, TargetPercent);
		Material->SetScalarParameterValue(DelayedValueName, DelayedPercent);
	}
}

void UHealthBarWidget::BindToOwnerHealth(UObject* Owner)
{
	// The owner must implement the damage interface. The call is virtual, so a derived bar also
	// sets its own artwork or visibility here.
	UpdateHealthBar(IDamageable::Execute_GetHPNormalized(Owner), IDamageable::Execute_GetHPMax(Owner));
	DelayedPercent = TargetPercent;
}
