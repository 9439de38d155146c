// A list of child widgets rebuilt every time what it shows changes (key hints, settings rows):
// the removed children are freed, the shown ones stay, and the live objects come back to what
// they were.

#include "Blueprint/UserWidget.h"
#include "Components/HorizontalBox.h"
#include "Components/TextBlock.h"
#include "Content/ContentLoader.h"
#include "UObject/GarbageCollection.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	UClass* WidgetClass(const TCHAR* Path)
	{
		FString Error;
		UClass* Class = Content::ResolveClass(FString(Path), Error);
		EXPECT_NE(Class, nullptr) << Error;
		return Class;
	}

	TEST(WidgetList, ChildrenRemovedWhenTheListChangesAreFreed)
	{
		FTestWorld World;
		World.StartPlay();
		UUserWidget* Row = CreateWidget<UUserWidget>(World.GetPlayerController(), WidgetClass(TEXT("/Game/UI/WBP_Row")));
		ASSERT_NE(Row, nullptr);
		Row->AddToViewport(0);
		UHorizontalBox* Box = Cast<UHorizontalBox>(Row->GetRootWidget());
		ASSERT_NE(Box, nullptr);
		UClass* PageClass = WidgetClass(TEXT("/Game/UI/WBP_Page"));

		// The list's entries: a label and a user widget of its own layout each.
		TArray<TWeakObjectPtr<UWidget>> Shown;
		auto Rebuild = [&](int32 Entries) {
			Box->ClearChildren();
			Shown.Reset();
			for (int32 I = 0; I < Entries; ++I)
			{
				UTextBlock* Label = Row->WidgetTree->ConstructWidget<UTextBlock>();
				Label->SetText(FText::FromString(FString::FromInt(I)));
				UUserWidget* Page = CreateWidget<UUserWidget>(Row, PageClass);
				Box->AddChild(Label);
				Box->AddChild(Page);
				Shown.Add(Label);
				Shown.Add(Page);
			}
		};

		// One change and frame first, so that whatever the world makes once is there.
		Rebuild(3);
		World.Tick();
		CollectGarbage();
		const int32 Baseline = GetNumLiveObjects();
		TArray<TWeakObjectPtr<UWidget>> Dropped;
		for (int32 Change = 0; Change < 100; ++Change)
		{
			Dropped.Append(Shown);
			Rebuild(3);
			World.Tick();
		}
		CollectGarbage();
		EXPECT_EQ(GetNumLiveObjects(), Baseline);
		for (const TWeakObjectPtr<UWidget>& Gone : Dropped)
		{
			EXPECT_FALSE(Gone.IsValid());
		}
		ASSERT_EQ(Box->GetChildrenCount(), 6);
		for (const TWeakObjectPtr<UWidget>& Kept : Shown)
		{
			EXPECT_TRUE(Kept.IsValid());
		}
		EXPECT_TRUE(Cast<UUserWidget>(Box->GetChildAt(1))->IsConstructed()) << "the shown rows are the ones constructed";
	}
}
