#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "HealthBarWidget.generated.h"

// Base of the health bars: the bar image's material shows the current health fraction as
// "Value" and a second value trailing it as "DelayedValue", so lost health reads as a shrinking
// strip. UpdateHealthBar is the handler of an owner's OnHpUpdateDelegate.
UCLASS()
class UHealthBarWidget : public UUserWidget
{
	GENERATED_BODY()

protected:
	UPROPERTY(meta = (BindWidget))
	UImage* ProgressBar = nullptr;

	UPROPERTY(meta = (BindWidget))
	UTextBlock* HpText = nullptr;

	UPROPERTY(meta = (BindWidget))
	UTextBlock* HpMaxText = nullptr;

	// Per second, the share of the gap to the current value that the trailing value closes.
	UPROPERTY(EditAnywhere)
	float DelayRate = 5.0f;

	float TargetPercent = 1.0f;
	float DelayedPercent = 1.0f;

	UFUNCTION()
	virtual void UpdateHealthBar(float HpPercent, int32 HpMax);

	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// The owner's health read through its damage interface: the bar binds to the owner's
	// OnHpUpdateDelegate and shows its current values at once, without a trailing strip.
	void BindToOwnerHealth(UObject* Owner);
};
