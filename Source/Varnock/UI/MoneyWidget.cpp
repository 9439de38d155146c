/*
 * Shows the character's balance as text and animates the widget's scale, which UpdateMoney raises
 * and NativeTick eases back each frame.
 */
#include "UI/MoneyWidget.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

void UMoneyWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	AVarnockCharacter* Character = Controller ? Cast<AVarnockCharacter>(Controller->GetPawn()) : nullptr;
	if (Character == nullptr)
	{
		return;
	}
	Character->OnMoneyChanged.AddUniqueDynamic(this, &UMoneyWidget::UpdateMoney);
	// Called by hand so the text holds an amount before the first event; this also plays the pop
	// once.
	UpdateMoney(static_cast<uint32>(Character->GetMoney()));
}

void UMoneyWidget::UpdateMoney(uint32 Amount)
{
	if (MoneyText == nullptr)
	{
		return;
	}
	// The event carries the balance's 32 bits: read back as the signed balance, in plain digits.
	MoneyText->SetText(FText::FromString(FString::FromInt(static_cast<int32>(Amount))));
	CurrentScale = MaxScale;
}

void UMoneyWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	// With the default rate of 10, a 0.02 second frame covers a fifth of the way: 2.0 becomes 1.8,
	// then 1.64.
	CurrentScale = CurrentScale + InDeltaTime * ScaleChangeRate * (1.0f - CurrentScale);
	SetRenderScale(FVector2D(CurrentScale, CurrentScale));
}
