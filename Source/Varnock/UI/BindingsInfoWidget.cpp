/*
 * Each tick reads player 0's remappable key mappings from Enhanced Input and turns those whose
 * metadata asks for it into freshly built lines in the container.
 */
#include "UI/BindingsInfoWidget.h"
#include "Components/VerticalBoxSlot.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"
#include "UI/MappableActionMetadata.h"

void UBindingsInfoWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	UGameInstance* GameInstance = GetGameInstance();
	ULocalPlayer* Player = GameInstance ? GameInstance->GetLocalPlayerByIndex(0) : nullptr;
	UEnhancedInputLocalPlayerSubsystem* Input = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Player);
	if (Input == nullptr)
	{
		return;
	}
	const TArray<FEnhancedActionKeyMapping> Mappings = Input->GetAllPlayerMappableActionKeyMappings();
	if (Container == nullptr || WidgetTree == nullptr)
	{
		return;
	}

	// Cleared only after the checks above, so a frame without an input subsystem keeps the lines
	// already shown.
	Container->ClearChildren();
	for (const FEnhancedActionKeyMapping& Mapping : Mappings)
	{
		const UMappableActionMetadata* Metadata = Cast<UMappableActionMetadata>(Mapping.PlayerMappableOptions.Metadata.Get());
		if (Metadata == nullptr || !Metadata->ShowInHUD)
		{
			continue;
		}
		UBindingInfoWidget* Line = WidgetTree->ConstructWidget<UBindingInfoWidget>(BindingInfoClass.Get());
		if (Line == nullptr)
		{
			continue;
		}
		if (Line->BindingWidget && Line->ActionName)
		{
			Line->ActionName->SetText(Mapping.PlayerMappableOptions.DisplayName);
			Line->BindingWidget->UpdateBinding(Mapping.Key);
		}
		// AddChild returns the slot type of the actual panel; in anything but a vertical box the
		// cast fails and the line keeps that panel's default alignment.
		if (UVerticalBoxSlot* LineSlot = Cast<UVerticalBoxSlot>(Container->AddChild(Line)))
		{
			LineSlot->SetHorizontalAlignment(HAlign_Right);
		}
	}
	Container->ForceLayoutPrepass();
}
