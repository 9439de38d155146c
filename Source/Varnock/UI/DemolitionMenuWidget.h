#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "DemolitionMenuWidget.generated.h"

// The native base of the construction menus' demolition page; its layout is content.
UCLASS()
class UDemolitionMenuWidget : public UUserWidget
{
	GENERATED_BODY()
};
