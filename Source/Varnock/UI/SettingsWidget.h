#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/PanelWidget.h"
#include "InputMappingContext.h"
#include "Templates/SubclassOf.h"
#include "SettingsWidget.generated.h"

class UEditableBindingWidget;

// Raised by the settings page's return button; the page that embeds it goes back.
DECLARE_DYNAMIC_DELEGATE(FOnSettingsBackClickedDelegate);

// The settings page: one row per rebindable action, over the player's saved key bindings. It is
// part of the play level's HUD and of the main menu. Building the list also applies every saved
// key to the player's Enhanced Input, which is how rebound keys hold in every level and after a
// restart; on the very first start it copies the mappings of InputMappingContexts into the
// saved bindings.
UCLASS()
class USettingsWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Rebuilds the rows and applies the saved keys again. Also called by the main menu each
	// time it shows its settings page.
	void BuildBindingsList();

	// The embedding page binds it to its own way back.
	FOnSettingsBackClickedDelegate OnBackClicked;

protected:
	void NativeConstruct() override;

private:
	// Receives the rows.
	UPROPERTY(BlueprintReadOnly, meta = (BindWidget, AllowPrivateAccess = "true"))
	UPanelWidget* Container = nullptr;

	UPROPERTY(meta = (BindWidget))
	UButton* BackButton = nullptr;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UEditableBindingWidget> EditableBindingWidgetClass;

	// The contexts whose mappings are copied into the saved bindings when there are none yet.
	UPROPERTY(EditAnywhere)
	TArray<UInputMappingContext*> InputMappingContexts;

	UFUNCTION()
	void ReturnClicked();
};
