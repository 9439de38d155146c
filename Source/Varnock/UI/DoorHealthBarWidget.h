#pragma once

#include "CoreMinimal.h"
#include "UI/HealthBarWidget.h"
#include "Engine/CurveTable.h"
#include "Sound/SoundBase.h"
#include "Styling/SlateBrush.h"
#include "DoorHealthBarWidget.generated.h"

// The objective's bar on the HUD: its frame artwork, bar artwork, bar offset and alarm sounds
// follow the objective's health through the rows of a curve table, and it jiggles, hard when
// the frame artwork changes and a little on every health update.
UCLASS()
class UDoorHealthBarWidget : public UHealthBarWidget
{
	GENERATED_BODY()

protected:
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void UpdateHealthBar(float HpPercent, int32 HpMax) override;

private:
	UPROPERTY(meta = (BindWidget))
	UImage* Background = nullptr;

	UPROPERTY(EditAnywhere)
	TArray<FSlateBrush> BackgroundArray;

	UPROPERTY(EditAnywhere)
	TArray<FSlateBrush> ProgressBarArray;

	UPROPERTY(EditAnywhere)
	TArray<USoundBase*> SoundsArray;

	// Rows "Background", "ProgressBar", "ProgressBarOffsetLeft", "ProgressBarOffsetTop" and
	// "Sounds", each read at the health fraction.
	UPROPERTY(EditAnywhere)
	UCurveTable* Curves = nullptr;

	// Shake radius (slate units) when the frame artwork changes, and on every update.
	UPROPERTY(EditAnywhere)
	float FatShake = 20.0f;

	UPROPERTY(EditAnywhere)
	float SmolShake = 1.0f;

	// Per second, how fast the shake dies down.
	UPROPERTY(EditAnywhere)
	float ShakeRate = 10.0f;

	// -1 until the first update.
	float LastBackgroundValue = -1.0f;
	float CurrentShake = 0.0f;

	void UpdateBackground(float HpPercent);
	void UpdateProgressBar(float HpPercent);
	void PlayHealthSound(float HpPercent);
	// The row's value at HpPercent; false when there is no table or no such row.
	bool EvalRow(const TCHAR* RowName, float HpPercent, float& OutValue) const;
};
