/*
 * Keeps a text and its colour as plain data and describes itself for DumpWidgets.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateColor.h"
#include "TextBlock.generated.h"

// A line of text.
UCLASS()
class UTextBlock : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	FText Text;

	UPROPERTY(EditAnywhere)
	FSlateColor ColorAndOpacity;

	// Virtual, so a subclass can react to a new text; assigning Text directly goes past such an
	// override.
	UFUNCTION(BlueprintCallable)
	virtual void SetText(FText InText) { Text = InText; }
	UFUNCTION(BlueprintCallable)
	FText GetText() const { return Text; }
	UFUNCTION(BlueprintCallable)
	void SetColorAndOpacity(FSlateColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }

	FString GetDumpDescription() const override;
};
