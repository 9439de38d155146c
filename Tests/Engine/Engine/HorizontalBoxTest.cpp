// Children side by side: the horizontal box's slots take their size rule, padding and alignment
// from a layout, and DumpWidgets shows them with the children's render transforms.

#include "Blueprint/UserWidget.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/TextBlock.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	TEST(HorizontalBox, SlotsTakeTheirLayoutValuesAndShowInTheDump)
	{
		FTestWorld World;
		World.StartPlay();
		FString Error;
		UClass* Class = Content::ResolveClass(TEXT("/Game/UI/WBP_Row"), Error);
		ASSERT_NE(Class, nullptr) << Error;
		UUserWidget* Row = CreateWidget<UUserWidget>(World.GetPlayerController(), Class);
		ASSERT_NE(Row, nullptr);

		UHorizontalBox* Box = Cast<UHorizontalBox>(Row->GetRootWidget());
		ASSERT_NE(Box, nullptr);
		ASSERT_EQ(Box->GetChildrenCount(), 2);
		UHorizontalBoxSlot* LabelSlot = Cast<UHorizontalBoxSlot>(Box->GetSlots()[0]);
		UHorizontalBoxSlot* KeySlot = Cast<UHorizontalBoxSlot>(Box->GetSlots()[1]);
		ASSERT_TRUE(LabelSlot && KeySlot);
		EXPECT_EQ(LabelSlot->Size.SizeRule, ESlateSizeRule::Automatic);
		EXPECT_EQ(KeySlot->Size.SizeRule, ESlateSizeRule::Fill);
		EXPECT_EQ(KeySlot->Size.Value, 2.0f);
		EXPECT_EQ(KeySlot->Padding, FMargin(6.0f, 0.0f, 0.0f, 0.0f));
		EXPECT_EQ(KeySlot->VerticalAlignment, VAlign_Center);

		// A child made at run time goes to the end, in a slot of the box's kind.
		UTextBlock* Extra = Row->WidgetTree->ConstructWidget<UTextBlock>();
		UHorizontalBoxSlot* ExtraSlot = Box->AddChildToHorizontalBox(Extra);
		ASSERT_NE(ExtraSlot, nullptr);
		EXPECT_EQ(Box->GetChildAt(2), Extra);

		Row->AddToViewport(0);
		Extra->SetRenderTranslation(FVector2D(-300.0, 0.0));
		Extra->SetRenderScale(FVector2D(0.5, 0.5));
		Extra->SetRenderOpacity(0.5f);
		FStringOutputDevice Out;
		FEngineConsole::Exec(TEXT("DumpWidgets"), Out);
		const FString Dump = Out.Joined();
		EXPECT_TRUE(Dump.Contains(TEXT("Image Key [Visible] {fill 2 padding (L=6,T=0,R=0,B=0)}"))) << *Dump;
		EXPECT_TRUE(Dump.Contains(TEXT("moved (-300,0) scale (0.5,0.5) opacity 0.5"))) << *Dump;
	}
}
