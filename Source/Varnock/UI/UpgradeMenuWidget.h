#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "UpgradeMenuWidget.generated.h"

// The native base of the construction menus' upgrade page; its layout is content.
UCLASS()
class UUpgradeMenuWidget : public UUserWidget
{
	GENERATED_BODY()
};
