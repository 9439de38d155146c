// The key hints: one line per mapping flagged for the HUD, rebuilt every frame from the keys
// Enhanced Input applies, without the dropped lines piling up.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Content/ContentLoader.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"
#include "InputMappingContext.h"
#include "UI/BindingInfoWidget.h"
#include "UI/BindingsInfoWidget.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectIterator.h"
#include "WidgetTestSupport.h"

namespace
{
	class KeyHintsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			W.StartPlay();
			// The subsystem belongs to the local player, not to the world, so mappings added to it
			// have to be taken out again by the tests.
			Input = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GEngine->GetGameInstance()->GetLocalPlayerByIndex(0));
			ASSERT_NE(Input, nullptr);
			Context = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_KeyHints"));
			ASSERT_NE(Context, nullptr);
		}

		void TearDown() override
		{
			// GoogleTest runs TearDown even after a failed ASSERT in SetUp, so either pointer may
			// still be null.
			if (Input && Context)
			{
				Input->RemoveMappingContext(Context);
			}
		}

		UBindingsInfoWidget* Show(const TCHAR* Path)
		{
			UBindingsInfoWidget* Hints = CreateWidget<UBindingsInfoWidget>(W.GetPlayerController(), ClassAt(Path));
			EXPECT_NE(Hints, nullptr);
			if (Hints)
			{
				// The list is rebuilt in the widget's tick, which needs it on screen.
				Hints->AddToViewport(0);
			}
			return Hints;
		}

		static UVerticalBox* Lines(UBindingsInfoWidget* Hints) { return Find<UVerticalBox>(Hints, TEXT("Container")); }

		// Each line as "name: key", the key as its text or "[image]".
		static TArray<FString> Read(UBindingsInfoWidget* Hints)
		{
			TArray<FString> Out;
			for (UWidget* Child : Lines(Hints)->GetAllChildren())
			{
				UUserWidget* Line = Cast<UUserWidget>(Child);
				UUserWidget* Key = Find<UUserWidget>(Line, TEXT("BindingWidget"));
				UTextBlock* KeyText = Find<UTextBlock>(Key, TEXT("BindingText"));
				UImage* KeyImage = Find<UImage>(Key, TEXT("BindingVisual"));
				// A visible image wins over the text, as the key widget holds both; "?" stands for
				// a key widget with neither.
				const FString Shown = KeyImage && KeyImage->IsVisible() ? FString(TEXT("[image]")) : KeyText ? KeyText->GetText().ToString() : FString(TEXT("?"));
				Out.Add(Find<UTextBlock>(Line, TEXT("ActionName"))->GetText().ToString() + TEXT(": ") + Shown);
			}
			return Out;
		}

		// Counts line widgets across the whole process, not just those in the container. Dropped
		// lines may count until they are collected, so call CollectGarbage first.
		static int32 LiveLines()
		{
			int32 N = 0;
			for (TObjectIterator<UBindingInfoWidget> It; It; ++It)
			{
				N += IsValid(*It) ? 1 : 0;
			}
			return N;
		}

		FTestWorld W;
		UEnhancedInputLocalPlayerSubsystem* Input = nullptr;
		UInputMappingContext* Context = nullptr;
	};

	TEST_F(KeyHintsTest, ListsTheFlaggedMappingsWithTheirKeysAndFollowsRebinding)
	{
		UBindingsInfoWidget* Hints = Show(TEXT("/Game/UI/WBP_TestKeyHints"));
		// Added after the widget is shown: the next tick has to pick it up without the list being
		// created anew.
		Input->AddMappingContext(Context, 0);
		W.Tick();
		// Jump's key has a picture in the key table; Escape shows its short name.
		EXPECT_EQ(Read(Hints), TArray<FString>({ TEXT("Jump: [image]"), TEXT("Menu: Esc") }));
		for (UPanelSlot* Slot : Lines(Hints)->GetSlots())
		{
			EXPECT_EQ(CastChecked<UVerticalBoxSlot>(Slot)->HorizontalAlignment, HAlign_Right);
		}

		// A rebind shows from the frame in which Enhanced Input applies it.
		Input->AddPlayerMappedKeyInSlot(TEXT("Jump"), FKey(TEXT("E")), FPlayerMappableKeySlot(0), FModifyContextOptions());
		W.Tick();
		// E is shown as text, so the picture of the old key must be gone too, and the order of the
		// lines stays.
		EXPECT_EQ(Read(Hints), TArray<FString>({ TEXT("Jump: E"), TEXT("Menu: Esc") }));

		Input->RemoveMappingContext(Context);
		W.Tick();
		EXPECT_TRUE(Read(Hints).IsEmpty());
	}

	TEST_F(KeyHintsTest, RebuildingEveryFrameLeavesOnlyTheShownLinesAlive)
	{
		Show(TEXT("/Game/UI/WBP_TestKeyHints"));
		Input->AddMappingContext(Context, 0);
		W.Tick();
		// Clears whatever earlier frames or tests dropped, so that the starting count is just the
		// two shown lines, Jump and Menu.
		CollectGarbage();
		const int32 Start = LiveLines();
		EXPECT_EQ(Start, 2);
		// If dropped lines were kept alive, two per frame would add up to 600 here.
		W.Tick(300);
		CollectGarbage();
		EXPECT_EQ(LiveLines(), Start);
	}

	TEST_F(KeyHintsTest, WithoutALineClassTheListIsEmptiedAndStaysEmpty)
	{
		UBindingsInfoWidget* Hints = Show(TEXT("/Game/UI/WBP_TestKeyHintsNoLine"));
		Input->AddMappingContext(Context, 0);
		// A child put in by hand makes the emptying visible; without it a widget that did nothing
		// at all would pass too.
		Lines(Hints)->AddChild(NewObject<UTextBlock>(Hints->WidgetTree));
		// Several frames, to show that later rebuilds add nothing either.
		W.Tick(3);
		EXPECT_EQ(Lines(Hints)->GetChildrenCount(), 0);
	}
}

// The game's own key hints layout over its interface context.
TEST(KeyHintsContent, TheGamesLayoutListsThePauseKey)
{
	{
		// The inner block ends the world's life before the content directory is switched back
		// below.
		FTestWorld W;
		// Must come before StartPlay and the loads, which are meant to find the game's own assets
		// instead of the test content.
		Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
		W.StartPlay();
		UEnhancedInputLocalPlayerSubsystem* Input = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(GEngine->GetGameInstance()->GetLocalPlayerByIndex(0));
		const UInputMappingContext* Context = LoadObject<UInputMappingContext>(nullptr, TEXT("/Game/Input/IMC_UI"));
		ASSERT_NE(Context, nullptr);
		Input->AddMappingContext(Context, 0);
		UBindingsInfoWidget* Hints = CreateWidget<UBindingsInfoWidget>(W.GetPlayerController(), ClassAt(TEXT("/Game/UI/WBP_KeyHints")));
		ASSERT_NE(Hints, nullptr);
		Hints->AddToViewport(0);
		W.Tick();
		UVerticalBox* Lines = Find<UVerticalBox>(Hints, TEXT("Container"));
		// Exactly one line: any further mapping flagged for the HUD in this context fails the test
		// and calls for a new expectation.
		ASSERT_EQ(Lines->GetChildrenCount(), 1);
		UUserWidget* Line = Cast<UUserWidget>(Lines->GetChildAt(0));
		EXPECT_EQ(Find<UTextBlock>(Line, TEXT("ActionName"))->GetText().ToString(), TEXT("Pause"));
		EXPECT_EQ(Find<UTextBlock>(Find<UUserWidget>(Line, TEXT("BindingWidget")), TEXT("BindingText"))->GetText().ToString(), TEXT("Esc"));
		// There is no fixture here to do this, and the context would otherwise stay with the local
		// player's subsystem.
		Input->RemoveMappingContext(Context);
	}
	// The other tests look up their assets in the test content.
	Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
}
