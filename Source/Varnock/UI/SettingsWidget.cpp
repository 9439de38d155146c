#include "UI/SettingsWidget.h"
#include "UI/BindingsGameUserSettings.h"
#include "UI/EditableBindingWidget.h"
#include "UI/MappableActionMetadata.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"

void USettingsWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (BackButton == nullptr)
	{
		return;
	}
	BackButton->OnClicked.AddUniqueDynamic(this, &USettingsWidget::ReturnClicked);
	BuildBindingsList();
}

void USettingsWidget::ReturnClicked()
{
	OnBackClicked.ExecuteIfBound();
}

void USettingsWidget::BuildBindingsList()
{
	UBindingsGameUserSettings* Settings = UBindingsGameUserSettings::GetBindingsGameUserSettings();
	if (Settings == nullptr)
	{
		return;
	}

	// The first start: the player's key map begins as a copy of the contexts' mappings. Once it
	// holds anything it is the player's, and mappings added to the contexts later stay out.
	if (Settings->Bindings.IsEmpty())
	{
		for (const UInputMappingContext* Context : InputMappingContexts)
		{
			if (Context != nullptr)
			{
				Settings->Bindings.Append(Context->GetMappings());
			}
		}
		Settings->SaveSettings();
	}

	UGameInstance* GameInstance = GetGameInstance();
	ULocalPlayer* LocalPlayer = GameInstance != nullptr ? GameInstance->GetLocalPlayerByIndex(0) : nullptr;
	UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(LocalPlayer);
	if (Container == nullptr || WidgetTree == nullptr || Subsystem == nullptr)
	{
		return;
	}

	Container->ClearChildren();
	for (int32 Index = 0; Index < Settings->Bindings.Num(); ++Index)
	{
		const FEnhancedActionKeyMapping& Entry = Settings->Bindings[Index];
		// Every saved key applies, whether or not the player may change it here.
		Subsystem->AddPlayerMappedKeyInSlot(Entry.GetMappingName(), FKey(Entry.Key), FPlayerMappableKeySlot(0), FModifyContextOptions());

		const UMappableActionMetadata* Metadata = Cast<UMappableActionMetadata>(Entry.PlayerMappableOptions.Metadata.Get());
		if (Metadata == nullptr || !Metadata->Editable)
		{
			continue;
		}
		if (UEditableBindingWidget* Row = WidgetTree->ConstructWidget<UEditableBindingWidget>(EditableBindingWidgetClass))
		{
			Row->Setup(Settings, Index);
			Container->AddChild(Row);
		}
	}
}
