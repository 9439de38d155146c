#pragma once

// The class at a content path, for tests that place the game's own blueprints.

#include "Content/ContentLoader.h"

#include <gtest/gtest.h>

// The class at a content path ("/Game/UI/Hud/WBP_Hud"); a test fails when there is none.
inline UClass* ClassAt(const TCHAR* Path)
{
	FString Error;
	UClass* Class = Content::ResolveClass(FString(Path), Error);
	EXPECT_NE(Class, nullptr) << FString(Path) << ": " << Error;
	return Class;
}
