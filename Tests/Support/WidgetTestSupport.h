#pragma once

// What widget tests of the game's layouts share: a content class by path (ContentClass.h), and a
// widget of a layout by name.

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "ContentClass.h"

#include <gtest/gtest.h>

// The widget of that name in a user widget's tree, or null.
template <typename T>
T* Find(const UUserWidget* Widget, const TCHAR* Name)
{
	return Widget && Widget->WidgetTree ? Widget->WidgetTree->FindWidget<T>(FName(Name)) : nullptr;
}
