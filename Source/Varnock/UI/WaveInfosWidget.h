#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Curves/CurveLinearColor.h"
#include "Gameplay/WaveManager.h"
#include "WaveInfosWidget.generated.h"

// The wave number and, during a wave, the enemies still to beat: coloured by a curve and
// followed by more "!" as the count grows. Between waves the count gives way to a build image.
UCLASS()
class UWaveInfosWidget : public UUserWidget
{
	GENERATED_BODY()

private:
	// "Wave {0}".
	UPROPERTY(meta = (BindWidget))
	UTextBlock* WaveText = nullptr;

	// The enemy count, shown during a wave.
	UPROPERTY(meta = (BindWidget))
	UTextBlock* EnemiesText = nullptr;

	// Shown between waves.
	UPROPERTY(meta = (BindWidget))
	UImage* BuildImage = nullptr;

	// The level's wave manager, found when the widget is constructed; none if the level has none.
	UPROPERTY(VisibleAnywhere)
	AWaveManager* WaveManager = nullptr;

	// The count's colour; its alpha, rounded up, is the number of "!" after the count.
	UPROPERTY(EditAnywhere)
	UCurveLinearColor* EnemiesTextColorCurve = nullptr;

	// The enemy count read at time 1 of the colour curve.
	UPROPERTY(EditAnywhere)
	float NbEnemiesMaxColor = 150.0f;

	UFUNCTION()
	void WaveStart();
	UFUNCTION()
	void WaveEnd();

	void UpdateWaveText();

protected:
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
