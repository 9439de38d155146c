/*
 * Extends the base bar's update by deciding, from the same health fraction, whether the widget is
 * visible.
 */
#include "UI/EnemyHealthBarWidget.h"

void UEnemyHealthBarWidget::UpdateHealthBar(float HpPercent, int32 HpMax)
{
	UHealthBarWidget::UpdateHealthBar(HpPercent, HpMax);
	const bool bHide = (bHideIfFull && HpPercent >= 1.0f) || (bHideIfEmpty && HpPercent == 0.0f);
	// The visible state ignores the mouse on the bar itself.
	SetVisibility(bHide ? ESlateVisibility::Hidden : ESlateVisibility::SelfHitTestInvisible);
}
