#include "UI/HudWidget.h"

// The pages come with the pause, settings and tutorial menus.
void UHudWidget::TogglePause()
{
}

void UHudWidget::ShowHUD()
{
}

void UHudWidget::ShowPause()
{
}

void UHudWidget::ShowSettings()
{
}

void UHudWidget::ShowTuto()
{
}
