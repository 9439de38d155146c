#pragma once

// What the HUD widget tests share: a playing world with the player's character, the game's own
// widget layouts, and widgets shown in the viewport as the HUD shows them.

#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Content/ContentLoader.h"
#include "Gameplay/VarnockCharacter.h"

#include <gtest/gtest.h>

namespace HudWidgetsTest
{
	class FHudFixture : public ::testing::Test
	{
	protected:
		void SetUp() override { Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content")); }
		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// Play with the player's character as player 0's pawn.
		void StartWithCharacter()
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Character, nullptr);
		}

		// The widget of the layout at Path, made for player 0 and not yet shown.
		UUserWidget* Make(const TCHAR* Path)
		{
			FString Error;
			UClass* Class = Content::ResolveClass(FString(Path), Error);
			EXPECT_NE(Class, nullptr) << Error;
			UUserWidget* Widget = Class ? CreateWidget<UUserWidget>(World.GetPlayerController(), Class) : nullptr;
			EXPECT_NE(Widget, nullptr) << Path;
			return Widget;
		}

		// Made and shown in the viewport: constructed there and then.
		UUserWidget* Show(const TCHAR* Path)
		{
			UUserWidget* Widget = Make(Path);
			if (Widget != nullptr)
			{
				Widget->AddToViewport(0);
			}
			return Widget;
		}

		FTestWorld World;
		AVarnockCharacter* Character = nullptr;
	};

	template <typename T = UWidget>
	T* Find(UUserWidget* Owner, const TCHAR* Name)
	{
		T* Found = Owner && Owner->WidgetTree ? Owner->WidgetTree->FindWidget<T>(FName(Name)) : nullptr;
		EXPECT_NE(Found, nullptr) << Name;
		return Found;
	}

	inline FString TextOf(UUserWidget* Owner, const TCHAR* Name)
	{
		UTextBlock* Text = Find<UTextBlock>(Owner, Name);
		return Text ? Text->GetText().ToString() : FString(TEXT("<none>"));
	}

	// The name of the brush's picture, "" for none.
	inline FString BrushName(const FSlateBrush& Brush)
	{
		return Brush.GetResourceObject() ? Brush.GetResourceObject()->GetName() : FString();
	}
}
