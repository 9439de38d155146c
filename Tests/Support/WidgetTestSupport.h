#pragma once

// What widget tests of the game's layouts share: a content class by path, and a widget of a
// layout by name.

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Content/ContentLoader.h"

#include <gtest/gtest.h>

// The class at a content path ("/Game/UI/Hud/WBP_Hud"); a test fails when there is none.
inline UClass* ClassAt(const TCHAR* Path)
{
	FString Error;
	UClass* Class = Content::ResolveClass(FString(Path), Error);
	EXPECT_NE(Class, nullptr) << Error;
	return Class;
}

// The widget of that name in a user widget's tree, or null.
template <typename T>
T* Find(const UUserWidget* Widget, const TCHAR* Name)
{
	return Widget && Widget->WidgetTree ? Widget->WidgetTree->FindWidget<T>(FName(Name)) : nullptr;
}
