#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/TextBlock.h"
#include "MoneyWidget.generated.h"

// The player's money on the HUD. Every change of the amount shows at once and pops the widget to
// MaxScale, from which it shrinks back toward its own size.
UCLASS()
class UMoneyWidget : public UUserWidget
{
	GENERATED_BODY()

private:
	UPROPERTY(meta = (BindWidget))
	UTextBlock* MoneyText = nullptr;

	// The render scale every change of money jumps to.
	UPROPERTY(EditAnywhere)
	float MaxScale = 2.0f;

	// Per second, the share of the way back to scale 1 covered.
	UPROPERTY(EditAnywhere)
	float ScaleChangeRate = 10.0f;

	// The render scale applied every frame.
	float CurrentScale = 1.0f;

	// Handler of the character's OnMoneyChanged.
	UFUNCTION()
	void UpdateMoney(uint32 Amount);

protected:
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
