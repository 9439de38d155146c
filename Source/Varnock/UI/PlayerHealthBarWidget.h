#pragma once

#include "CoreMinimal.h"
#include "UI/HealthBarWidget.h"
#include "PlayerHealthBarWidget.generated.h"

// The player's bar on the HUD: bound to the possessed character when the HUD is shown.
UCLASS()
class UPlayerHealthBarWidget : public UHealthBarWidget
{
	GENERATED_BODY()

protected:
	void NativeConstruct() override;
};
