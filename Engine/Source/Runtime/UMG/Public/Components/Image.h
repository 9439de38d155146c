#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Image.generated.h"


// A picture: its brush's texture or material, tinted.
UCLASS()
class UImage : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FSlateBrush Brush;

	UPROPERTY(EditAnywhere)
	FLinearColor ColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	UFUNCTION(BlueprintCallable)
	virtual void SetBrush(const FSlateBrush& InBrush) { Brush = InBrush; }
	const FSlateBrush& GetBrush() const { return Brush; }
	UFUNCTION(BlueprintCallable)
	void SetBrushFromMaterial(UMaterialInterface* Material);
	UFUNCTION(BlueprintCallable)
	void SetBrushResourceObject(UObject* ResourceObject) { Brush.SetResourceObject(ResourceObject); }
	UFUNCTION(BlueprintCallable)
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	UFUNCTION(BlueprintCallable)
	void SetBrushTintColor(FSlateColor TintColor) { Brush.TintColor = TintColor; }

	// The brush's material as an instance whose parameters can be set: made from the brush's
	// material the first time (and again after the brush changed) and kept in the brush. Null
	// when the brush holds no material.
	UFUNCTION(BlueprintCallable)
	UMaterialInstanceDynamic* GetDynamicMaterial();

	FString GetDumpDescription() const override;
};
