#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PanelSlot.generated.h"

class UWidget;
class UPanelWidget;

// Where a panel holds one child: the layout settings of that child inside the panel.
UCLASS()
class UPanelSlot : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UPanelWidget> Parent;

	UPROPERTY()
	TObjectPtr<UWidget> Content;

	// The slot's settings in a line for DumpWidgets (padding, alignment...); empty by default.
	virtual FString GetDumpDescription() const { return FString(); }
};
