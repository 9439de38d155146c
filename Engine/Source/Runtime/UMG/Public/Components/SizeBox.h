/*
 * Stores a width and a height for its one child, each paired with a flag that says whether it
 * applies.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "SizeBox.generated.h"

// One child given a fixed width and/or height.
UCLASS()
class USizeBox : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float WidthOverride = 0.0f;
	UPROPERTY(EditAnywhere)
	float HeightOverride = 0.0f;
	// Tells an unset width from one set to 0. SetWidthOverride raises it; writing WidthOverride
	// directly does not. Clearing keeps the old number.
	UPROPERTY(EditAnywhere)
	bool bOverride_WidthOverride = false;
	UPROPERTY(EditAnywhere)
	bool bOverride_HeightOverride = false;

	UFUNCTION(BlueprintCallable)
	void SetWidthOverride(float InWidth) { WidthOverride = InWidth; bOverride_WidthOverride = true; }
	UFUNCTION(BlueprintCallable)
	void SetHeightOverride(float InHeight) { HeightOverride = InHeight; bOverride_HeightOverride = true; }
	void ClearWidthOverride() { bOverride_WidthOverride = false; }
	void ClearHeightOverride() { bOverride_HeightOverride = false; }
};
