#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "WidgetSwitcher.generated.h"

// Pages of which one is shown. Every page is built and constructed with the tree; only the active
// one is drawn and ticked. An index outside the pages is clamped to them.
UCLASS()
class UWidgetSwitcher : public UPanelWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	int32 ActiveWidgetIndex = 0;

	UFUNCTION(BlueprintCallable)
	virtual void SetActiveWidgetIndex(int32 Index);
	UFUNCTION(BlueprintCallable)
	int32 GetActiveWidgetIndex() const;
	UFUNCTION(BlueprintCallable)
	void SetActiveWidget(UWidget* Widget);
	UFUNCTION(BlueprintCallable)
	UWidget* GetActiveWidget() const { return GetChildAt(GetActiveWidgetIndex()); }
	UFUNCTION(BlueprintCallable)
	int32 GetNumWidgets() const { return GetChildrenCount(); }
	UFUNCTION(BlueprintCallable)
	UWidget* GetWidgetAtIndex(int32 Index) const { return GetChildAt(Index); }

	void AppendDrawnChildren(TArray<UWidget*>& Out) const override;
	FString GetDumpDescription() const override;
};
