#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "ScaleBox.generated.h"

// One child scaled to the space it is given, as Stretch says.
UCLASS()
class UScaleBox : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EStretch::Type> Stretch = EStretch::ScaleToFit;

	UPROPERTY(EditAnywhere)
	float UserSpecifiedScale = 1.0f;

	UFUNCTION(BlueprintCallable)
	void SetStretch(EStretch::Type InStretch) { Stretch = InStretch; }
	EStretch::Type GetStretch() const { return Stretch.GetValue(); }
	UFUNCTION(BlueprintCallable)
	void SetUserSpecifiedScale(float InScale) { UserSpecifiedScale = InScale; }
};
