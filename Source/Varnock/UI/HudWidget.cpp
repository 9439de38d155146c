/*
 * Switches between the tutorial, game, pause and settings pages of one widget switcher. Page
 * changes go through ShowPage, which sets the page, input mode, cursor and game pause together so
 * that they stay in agreement. NativeConstruct binds the page buttons, opens the game page and
 * then adds the UI mapping context; from there the buttons and TogglePause choose the next page.
 */
#include "UI/HudWidget.h"
#include "UI/PauseWidget.h"
#include "UI/SettingsWidget.h"
#include "UI/TutoWidget.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// These values are child indices in the switcher, so they must follow the order of the pages
	// in the layout.
	enum EHudPage : int32
	{
		TutoPage = 0,
		InGamePage = 1,
		PausePage = 2,
		SettingsPage = 3,
	};
}

void UHudWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	// Otherwise the cursor would disappear while a mouse press is captured on a menu page.
	MenuInputMode.SetHideCursorDuringCapture(false);

	APlayerController* PlayerController = UGameplayStatics::GetPlayerController(this, 0);
	if (PlayerController == nullptr)
	{
		return;
	}
	BindDelegates();
	ShowHUD();

	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->GetLocalPlayer()))
	{
		Subsystem->AddMappingContext(UIMappingContext, 0, FModifyContextOptions());
	}
}

void UHudWidget::BindDelegates()
{
	if (PauseWidget == nullptr || SettingsWidget == nullptr)
	{
		return;
	}
	// These delegates hold one handler each, so binding again after a reconstruction replaces the
	// handler rather than adding another.
	PauseWidget->OnResumeClicked.BindDynamic(this, &UHudWidget::ShowHUD);
	PauseWidget->OnTutoClicked.BindDynamic(this, &UHudWidget::ShowTuto);
	PauseWidget->OnSettingsClicked.BindDynamic(this, &UHudWidget::ShowSettings);
	SettingsWidget->OnBackClicked.BindDynamic(this, &UHudWidget::ShowPause);
}

bool UHudWidget::ShowPage(int32 Page, const FInputModeDataBase& InputMode, bool bShowCursor, bool bPause)
{
	APlayerController* PlayerController = UGameplayStatics::GetPlayerController(this, 0);
	// Checked before anything is changed, so a false result means that page, input, cursor and
	// pause are all as they were.
	if (PlayerController == nullptr || WidgetSwitcher == nullptr)
	{
		return false;
	}
	WidgetSwitcher->SetActiveWidgetIndex(Page);
	PlayerController->SetInputMode(InputMode);
	PlayerController->SetShowMouseCursor(bShowCursor);
	PlayerController->SetPause(bPause, FCanUnpause());
	return true;
}

void UHudWidget::ShowHUD()
{
	ShowPage(InGamePage, FInputModeGameOnly(), false, false);
}

void UHudWidget::ShowPause()
{
	if (ShowPage(PausePage, MenuInputMode, true, true) && TutoWidget != nullptr)
	{
		// Bound each time the pause page opens, so going back from a tutorial opened there returns
		// to the pause page, with the game still paused.
		TutoWidget->OnBackClicked.BindDynamic(this, &UHudWidget::ShowPause);
	}
}

void UHudWidget::ShowSettings()
{
	// The settings page keeps the rows it built when it was constructed.
	ShowPage(SettingsPage, MenuInputMode, true, true);
}

void UHudWidget::ShowTuto()
{
	ShowPage(TutoPage, MenuInputMode, true, true);
}

void UHudWidget::TogglePause()
{
	if (WidgetSwitcher == nullptr)
	{
		return;
	}
	// The toggle acts only on the game and pause pages. On the settings or tutorial page it does
	// nothing, and the player leaves through that page's back button.
	const int32 Active = WidgetSwitcher->GetActiveWidgetIndex();
	if (Active == InGamePage)
	{
		ShowPause();
	}
	else if (Active == PausePage)
	{
		ShowHUD();
	}
}
