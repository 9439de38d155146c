#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "UI/BindingWidget.h"
#include "WaveStartButtonWidget.generated.h"

// The prompt to start the next wave: it fades toward the opacity content asks for, fills its
// progress image over MaxDuration seconds once asked to show, and shows the key mapped to
// "Start wave", following the player's rebinding at once.
UCLASS()
class UWaveStartButtonWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Above 0.5 shows the prompt and starts its fill again from empty.
	UFUNCTION(BlueprintCallable)
	void SetTargetOpacity(float Value);

protected:
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	// Its material's "Value" is the fill, 0 to 1.
	UPROPERTY(meta = (BindWidget))
	UImage* ProgressBar = nullptr;

	// The wave-start key.
	UPROPERTY(meta = (BindWidget))
	UBindingWidget* BindingWidget = nullptr;

	// Per second, the share of the way to the target opacity covered.
	UPROPERTY(EditAnywhere)
	float OpacityChangeRate = 10.0f;

	// Seconds for the fill to go from 0 to 1; 0 makes no progress.
	UPROPERTY(EditAnywhere)
	float MaxDuration = 3.0f;

	float TargetOpacity = 0.0f;

	// Written to "Value"; goes on past 1.
	float FillProgress = 0.0f;
};
