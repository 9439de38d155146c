#include "UI/PauseWidget.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

void UPauseWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (ResumeButton == nullptr || SettingsButton == nullptr || TutoButton == nullptr || QuitButton == nullptr)
	{
		return;
	}
	ResumeButton->OnClicked.AddUniqueDynamic(this, &UPauseWidget::ResumeClicked);
	SettingsButton->OnClicked.AddUniqueDynamic(this, &UPauseWidget::SettingsClicked);
	TutoButton->OnClicked.AddUniqueDynamic(this, &UPauseWidget::TutoClicked);
	QuitButton->OnClicked.AddUniqueDynamic(this, &UPauseWidget::QuitClicked);
}

void UPauseWidget::ResumeClicked()
{
	OnResumeClicked.ExecuteIfBound();
}

void UPauseWidget::SettingsClicked()
{
	OnSettingsClicked.ExecuteIfBound();
}

void UPauseWidget::TutoClicked()
{
	OnTutoClicked.ExecuteIfBound();
}

void UPauseWidget::QuitClicked()
{
	// Without a menu level there is nowhere to go: the click does nothing rather than travel to
	// an empty level name.
	if (Menu.IsNull())
	{
		return;
	}
	// The pause and the input mode stay as they are: the level change replaces them.
	UGameplayStatics::OpenLevelBySoftObjectPtr(this, Menu, true, FString());
}
