/*
 * Moves the player between the menu's pages and out to a level. A click runs a DoTransitionTo
 * function, which asks GetTransition whether a camera flight is possible: if so, it registers the
 * matching Show function on the flight's end event, starts the flight and hides the pages; if not,
 * it calls the Show function directly. The Show functions bind the embedded pages' events back to
 * DoTransitionTo functions, which closes the loop. NativeConstruct must run first, as it sets the
 * MenuPawn that every flight depends on.
 */
#include "UI/MainMenuWidget.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"
#include "Gameplay/CameraTransitionComponent.h"
#include "Gameplay/MenuPawn.h"
#include "Kismet/GameplayStatics.h"
#include "UI/BindingsGameUserSettings.h"

namespace
{
	// Every page change and the flight to the level camera take this long.
	constexpr float FlightSeconds = 1.0f;
}

void UMainMenuWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	// Each button is checked on its own, so a missing one leaves the others working.
	// AddUniqueDynamic keeps a second construction of the widget from binding a click twice.
	if (PlayButton)
	{
		PlayButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::DoTransitionToMap);
	}
	if (SettingsButton)
	{
		SettingsButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::DoTransitionToSettings);
	}
	if (CreditsButton)
	{
		CreditsButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::DoTransitionToCredits);
	}
	if (QuitButton)
	{
		QuitButton->OnClicked.AddUniqueDynamic(this, &UMainMenuWidget::QuitClicked);
	}

	const UBindingsGameUserSettings* Settings = Cast<UBindingsGameUserSettings>(UGameUserSettings::GetGameUserSettings());
	if (MapWidget && MapWidget->PlayButton)
	{
		// Settings of another class leave the button disabled, as does a ShowTutorial that is
		// still true.
		MapWidget->PlayButton->SetIsEnabled(Settings != nullptr && !Settings->ShowTutorial);
	}
	// Looked up once: a pawn possessed after this point is not picked up, and a null here makes
	// the pages switch without a flight.
	MenuPawn = Cast<AMenuPawn>(UGameplayStatics::GetPlayerPawn(this, 0));
}

UCameraTransitionComponent* UMainMenuWidget::GetTransition() const
{
	AMenuPawn* Pawn = MenuPawn.Get();
	UCameraTransitionComponent* Transition = Pawn ? Pawn->GetCameraTransitionComponent() : nullptr;
	// A non-null result also proves that MenuPawn is alive, which is why the callers dereference
	// it without a check of their own.
	if (Transition == nullptr || UGameplayStatics::GetPlayerController(this, 0) == nullptr)
	{
		return nullptr;
	}
	return Transition;
}

void UMainMenuWidget::HidePages()
{
	// Hidden pages take no clicks until the flight lands.
	if (WidgetSwitcher)
	{
		WidgetSwitcher->SetVisibility(ESlateVisibility::Hidden);
	}
}

void UMainMenuWidget::DoTransitionToMainMenu()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowMainMenu();
		return;
	}
	// Bound before the flight starts, so the handler is already in place when the flight ends.
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowMainMenu);
	Transition->DoTransition(MenuPawn->GetMainCamera(), FlightSeconds);
	HidePages();
}

void UMainMenuWidget::DoTransitionToSettings()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowSettings();
		return;
	}
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowSettings);
	Transition->DoTransition(MenuPawn->GetSettingsCamera(), FlightSeconds);
	HidePages();
}

void UMainMenuWidget::DoTransitionToMap()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowMap();
		return;
	}
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowMap);
	Transition->DoTransition(MenuPawn->GetMapCamera(), FlightSeconds);
	HidePages();
}

void UMainMenuWidget::DoTransitionToCredits()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowCredits();
		return;
	}
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowCredits);
	Transition->DoTransition(MenuPawn->GetCreditsCamera(), FlightSeconds);
	HidePages();
}

void UMainMenuWidget::FadeToWhite()
{
	// Held: the screen stays white, the sound down, until the level opens.
	if (APlayerCameraManager* CameraManager = UGameplayStatics::GetPlayerCameraManager(this, 0))
	{
		// The fade's opacity runs from 0 to 1 over FlightSeconds, so half a second in the view is
		// half white. The last two arguments fade the sound as well and hold the final state.
		CameraManager->StartCameraFade(0.0f, 1.0f, FlightSeconds, FLinearColor(FColor::White), true, true);
	}
}

void UMainMenuWidget::DoTransitionToLevel()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowLevel();
		return;
	}
	// Comes after the check, so a level opened without a flight gets no fade.
	FadeToWhite();
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowLevel);
	MenuPawn->DoTransitionToLevelCamera();
	HidePages();
}

void UMainMenuWidget::DoTransitionToTuto()
{
	UCameraTransitionComponent* Transition = GetTransition();
	if (Transition == nullptr)
	{
		ShowTuto();
		return;
	}
	FadeToWhite();
	Transition->OnTransitionEnd.AddUniqueDynamic(this, &UMainMenuWidget::ShowTuto);
	MenuPawn->DoTransitionToLevelCamera();
	HidePages();
}

void UMainMenuWidget::QuitClicked()
{
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->ConsoleCommand(TEXT("quit"), true);
	}
}

void UMainMenuWidget::ShowPage(EStretch::Type Stretch, int32 Index)
{
	// Dereferences both widgets unchecked, so callers must test them first. Visibility comes last,
	// so the page appears already scaled and switched.
	ScaleBox->SetStretch(Stretch);
	WidgetSwitcher->SetActiveWidgetIndex(Index);
	WidgetSwitcher->SetVisibility(ESlateVisibility::Visible);
}

void UMainMenuWidget::ShowMainMenu()
{
	if (WidgetSwitcher == nullptr || ScaleBox == nullptr)
	{
		return;
	}
	ShowPage(EStretch::ScaleToFit, 0);
}

void UMainMenuWidget::ShowSettings()
{
	if (WidgetSwitcher == nullptr || ScaleBox == nullptr || SettingsWidget == nullptr)
	{
		return;
	}
	ScaleBox->SetStretch(EStretch::ScaleToFitX);
	// Runs before the page is switched in, so the rows match the saved bindings by the time it
	// appears.
	SettingsWidget->BuildBindingsList();
	// A single-cast delegate: binding again on each visit replaces the old binding instead of
	// adding another.
	SettingsWidget->OnBackClicked.BindDynamic(this, &UMainMenuWidget::DoTransitionToMainMenu);
	WidgetSwitcher->SetActiveWidgetIndex(1);
	WidgetSwitcher->SetVisibility(ESlateVisibility::Visible);
}

void UMainMenuWidget::ShowMap()
{
	if (WidgetSwitcher == nullptr || ScaleBox == nullptr || MapWidget == nullptr)
	{
		return;
	}
	MapWidget->OnTutoClicked.BindDynamic(this, &UMainMenuWidget::DoTransitionToTuto);
	MapWidget->OnPlayClicked.BindDynamic(this, &UMainMenuWidget::DoTransitionToLevel);
	MapWidget->OnBackClicked.BindDynamic(this, &UMainMenuWidget::DoTransitionToMainMenu);
	ShowPage(EStretch::ScaleToFitX, 2);
}

void UMainMenuWidget::ShowCredits()
{
	if (WidgetSwitcher == nullptr || ScaleBox == nullptr || CreditsWidget == nullptr)
	{
		return;
	}
	CreditsWidget->OnBackClicked.BindDynamic(this, &UMainMenuWidget::DoTransitionToMainMenu);
	ShowPage(EStretch::ScaleToFitX, 3);
}

void UMainMenuWidget::ShowLevel()
{
	UGameplayStatics::OpenLevelBySoftObjectPtr(this, Level, true, FString());
}

void UMainMenuWidget::ShowTuto()
{
	// Saved before leaving: the next menu enables the play level.
	if (UBindingsGameUserSettings* Settings = Cast<UBindingsGameUserSettings>(UGameUserSettings::GetGameUserSettings()))
	{
		Settings->ShowTutorial = false;
		Settings->SaveSettings();
	}
	// Reached even when the settings are of another class; the tutorial then opens without its
	// flag being cleared.
	UGameplayStatics::OpenLevelBySoftObjectPtr(this, TutoLevel, true, FString());
}
