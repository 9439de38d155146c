/*
 * Checks user widgets from content layout to screen and back to freed memory, against real assets
 * loaded by path. A layout is built into a widget tree when the widget is created; joining a
 * viewport, a shown tree or a playing component then constructs it, and leaving destructs it. Most
 * tests share a fixture with a world in play and its player controller, while those on components,
 * lifetime and bad layouts make their own world because they need control over when play starts or
 * what is alive. Object lifetime is watched through weak pointers and the count of live objects
 * after garbage collection.
 */
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Blueprint/WidgetViewport.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetComponent.h"
#include "Components/WidgetSwitcher.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GarbageCollection.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// A path that does not resolve is recorded as a failure with the loader's message, but the
	// helper still returns null, since an ASSERT cannot be used in a function with a result.
	// Callers therefore check the widget they make from it.
	UClass* WidgetClass(const TCHAR* Path)
	{
		FString Error;
		UClass* Class = Content::ResolveClass(FString(Path), Error);
		EXPECT_NE(Class, nullptr) << Error;
		return Class;
	}

	// A blueprint class of actors with one reflected handler that counts its calls.
	UClass* CountingListenerClass(int32*& OutCount)
	{
		// The handler captures nothing and so has to reach its counter through static storage. The
		// class is made on the first call and kept, while the count goes back to zero on each
		// call; all callers share the one counter, so a second call also resets what an earlier
		// caller reads.
		static int32 Count = 0;
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Game/Tests/BP_WidgetListener"));
			Blueprint::OverrideFunction(C, FName(TEXT("OnHeard")), [](UObject*, void*) { ++Count; });
			return C;
		}();
		Count = 0;
		OutCount = &Count;
		return Class;
	}

	class WidgetTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = std::make_unique<FTestWorld>();
			World->StartPlay();
			PC = World->GetPlayerController();
		}

		UUserWidget* MakePanel()
		{
			return CreateWidget<UUserWidget>(PC, WidgetClass(TEXT("/Game/UI/WBP_Panel")));
		}

		FString Dump()
		{
			FStringOutputDevice Out;
			FEngineConsole::Exec(TEXT("DumpWidgets"), Out);
			return Out.Joined();
		}

		// Held by pointer so that a test can end the world before its own end. PC and any widgets
		// made for it must not be used after that.
		std::unique_ptr<FTestWorld> World;
		APlayerController* PC = nullptr;
	};

	TEST_F(WidgetTest, LayoutBuildsTheTreeWithItsValuesAndSlots)
	{
		UUserWidget* Panel = MakePanel();
		ASSERT_NE(Panel, nullptr);
		EXPECT_EQ(Panel->GetOuter(), PC) << "a player's widget ends with the player's world";
		EXPECT_EQ(Panel->GetWorld(), World->Get());

		UOverlay* Root = Cast<UOverlay>(Panel->GetRootWidget());
		ASSERT_NE(Root, nullptr);
		EXPECT_EQ(Root->GetChildrenCount(), 5);
		UTextBlock* Title = Panel->WidgetTree->FindWidget<UTextBlock>(TEXT("Title"));
		ASSERT_NE(Title, nullptr);
		EXPECT_EQ(Title->GetText().ToString(), TEXT("Wave 3"));
		EXPECT_EQ(Title->GetParent(), Root);
		UOverlaySlot* TitleSlot = Cast<UOverlaySlot>(Title->Slot);
		ASSERT_NE(TitleSlot, nullptr) << "an overlay's children sit in overlay slots";
		// The order is left, top, right, bottom. The console dump test below expects the same four
		// values in its text.
		EXPECT_EQ(TitleSlot->GetPadding(), FMargin(4.0f, 2.0f, 0.0f, 0.0f));

		UImage* Bar = Panel->WidgetTree->FindWidget<UImage>(TEXT("Bar"));
		ASSERT_NE(Bar, nullptr);
		EXPECT_EQ(Bar->GetBrush().GetImageSize(), FVector2D(200.0, 20.0));
		EXPECT_NE(Cast<UMaterialInterface>(Bar->GetBrush().GetResourceObject()), nullptr);

		// User widgets inside come with their own layouts and class values.
		UUserWidget* PageB = Panel->WidgetTree->FindWidget<UUserWidget>(TEXT("PageB"));
		ASSERT_NE(PageB, nullptr);
		EXPECT_EQ(PageB->GetRenderOpacity(), 0.5f);
		UTextBlock* Caption = PageB->WidgetTree->FindWidget<UTextBlock>(TEXT("Caption"));
		ASSERT_NE(Caption, nullptr);
		EXPECT_EQ(Caption->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
		// The search covers the panel's own tree and does not go down into PageB's, so the caption
		// has to be looked up through PageB->WidgetTree as above.
		EXPECT_EQ(Panel->WidgetTree->FindWidget(TEXT("Caption")), nullptr) << "an inner widget's tree is its own";
	}

	TEST_F(WidgetTest, ShowingConstructsEveryPageAndTheViewportListsItInOrder)
	{
		UUserWidget* Panel = MakePanel();
		UUserWidget* Other = MakePanel();
		UUserWidget* PageA = Panel->WidgetTree->FindWidget<UUserWidget>(TEXT("PageA"));
		EXPECT_FALSE(Panel->IsConstructed());

		Panel->AddToViewport(5);
		Other->AddToViewport(0);
		EXPECT_TRUE(Panel->IsConstructed());
		EXPECT_TRUE(PageA->IsConstructed()) << "inactive switcher pages are constructed too";
		EXPECT_TRUE(Panel->IsInViewport());
		const TArray<UUserWidget*> OnScreen = FWidgetViewport::GetWidgets(World->Get());
		ASSERT_EQ(OnScreen.Num(), 2);
		// Panel was added first but at 5 and Other second at 0, so this order can come from the
		// Z-order alone and not from the order of adding.
		EXPECT_EQ(OnScreen[0], Other) << "lower Z-order first";

		Panel->RemoveFromParent();
		EXPECT_FALSE(Panel->IsInViewport());
		EXPECT_FALSE(Panel->IsConstructed());
		EXPECT_FALSE(PageA->IsConstructed());
		EXPECT_EQ(FWidgetViewport::GetWidgets(World->Get()).Num(), 1);

		// The viewport is per world: a new world starts empty.
		World.reset();
		FTestWorld Next;
		EXPECT_TRUE(FWidgetViewport::GetWidgets(Next.Get()).IsEmpty());
	}

	TEST_F(WidgetTest, ConsoleDumpShowsTheTreeWithTextsAndVisibility)
	{
		EXPECT_EQ(Dump(), TEXT("No widgets in the viewport."));
		UUserWidget* Panel = MakePanel();
		Panel->AddToViewport(0);
		Panel->WidgetTree->FindWidget<UTextBlock>(TEXT("Title"))->SetText(FText::FromString(TEXT("Wave 4")));
		Panel->WidgetTree->FindWidget(TEXT("Bar"))->SetVisibility(ESlateVisibility::Hidden);

		const FString Text = Dump();
		EXPECT_TRUE(Text.Contains(TEXT("Viewport z=0:"))) << *Text;
		// The leading spaces are part of the check: they pin how deep the title is indented under
		// its viewport entry. The text must be the one set at run time, not the layout's "Wave 3".
		EXPECT_TRUE(Text.Contains(TEXT("    TextBlock Title [Visible] \"Wave 4\" {padding (L=4,T=2,R=0,B=0)}"))) << *Text;
		EXPECT_TRUE(Text.Contains(TEXT("Image Bar [Hidden] brush M_Bar"))) << *Text;
		// The page number is the zero-based active index, so "page 1 of 2" is the second and last
		// page.
		EXPECT_TRUE(Text.Contains(TEXT("WidgetSwitcher Pages [Visible] page 1 of 2"))) << *Text;
		EXPECT_TRUE(Text.Contains(TEXT("TextBlock Caption [SelfHitTestInvisible] \"Page\""))) << *Text;
	}

	TEST_F(WidgetTest, SwitcherClampsItsPageAndDrawsOnlyThatOne)
	{
		UWidgetSwitcher* Pages = MakePanel()->WidgetTree->FindWidget<UWidgetSwitcher>(TEXT("Pages"));
		ASSERT_NE(Pages, nullptr);
		EXPECT_EQ(Pages->GetActiveWidgetIndex(), 1);
		// With two pages the valid indexes are 0 and 1: asking for 7 gives 1, the last page, and
		// asking for -3 gives 0.
		for (const auto& [Asked, Shown] : {std::pair{0, 0}, std::pair{7, 1}, std::pair{-3, 0}})
		{
			Pages->SetActiveWidgetIndex(Asked);
			EXPECT_EQ(Pages->GetActiveWidgetIndex(), Shown) << Asked;
			ASSERT_EQ(Pages->GetDrawnChildren().Num(), 1);
			EXPECT_EQ(Pages->GetDrawnChildren()[0], Pages->GetChildAt(Shown));
		}
	}

	TEST_F(WidgetTest, PanelsMoveReplaceAndDropChildren)
	{
		UUserWidget* Panel = MakePanel();
		Panel->AddToViewport(0);
		UVerticalBox* List = Panel->WidgetTree->FindWidget<UVerticalBox>(TEXT("List"));
		UOverlay* Root = Cast<UOverlay>(Panel->GetRootWidget());
		UTextBlock* Title = Panel->WidgetTree->FindWidget<UTextBlock>(TEXT("Title"));

		// A widget added elsewhere leaves its old panel.
		UPanelSlot* NewSlot = List->AddChild(Title);
		ASSERT_NE(NewSlot, nullptr);
		EXPECT_NE(Cast<UVerticalBoxSlot>(NewSlot), nullptr);
		EXPECT_FALSE(Root->HasChild(Title));
		EXPECT_EQ(Title->GetParent(), List);

		// A user widget added to a shown tree is constructed at once, and destructed when cleared.
		UUserWidget* Row = CreateWidget<UUserWidget>(Panel, WidgetClass(TEXT("/Game/UI/WBP_Page")));
		ASSERT_NE(Row, nullptr);
		// The outer depends on who the widget is made for: a widget made for another widget goes
		// into that one's tree, while MakePanel's, made for the player, has the controller as its
		// outer.
		EXPECT_EQ(Row->GetOuter(), Panel->WidgetTree) << "a child widget lives in its owner's tree";
		EXPECT_FALSE(Row->IsConstructed());
		List->AddChild(Row);
		// This holds because Panel is in the viewport; adding to a list that is not shown would
		// not yet construct the row.
		EXPECT_TRUE(Row->IsConstructed());
		List->ClearChildren();
		EXPECT_EQ(List->GetChildrenCount(), 0);
		EXPECT_EQ(Row->GetParent(), nullptr);
		EXPECT_FALSE(Row->IsConstructed());

		// A button holds one child.
		UButton* Go = Panel->WidgetTree->FindWidget<UButton>(TEXT("Go"));
		// ClearChildren has just left Title without a parent, so the refusal comes from the button
		// and not from Title sitting elsewhere.
		EXPECT_EQ(Go->AddChild(Title), nullptr);
		EXPECT_EQ(List->AddChild(nullptr), nullptr);
	}

	TEST_F(WidgetTest, ButtonClicksReachTheirHandlersWhileEnabled)
	{
		int32* Heard = nullptr;
		AActor* Listener = World->Spawn<AActor>(CountingListenerClass(Heard));
		UButton* Go = MakePanel()->WidgetTree->FindWidget<UButton>(TEXT("Go"));
		FScriptDelegate Handler;
		Handler.BindUFunction(Listener, FName(TEXT("OnHeard")));
		Go->OnClicked.AddUnique(Handler);

		EXPECT_TRUE(Go->Click());
		EXPECT_EQ(*Heard, 1);
		Go->SetIsEnabled(false);
		EXPECT_FALSE(Go->Click());
		// Enabled again before it is collapsed, so that the next refusal can only come from the
		// visibility.
		Go->SetIsEnabled(true);
		Go->SetVisibility(ESlateVisibility::Collapsed);
		EXPECT_FALSE(Go->Click());
		// Refused clicks must not reach the handler either, so the count stays where the one
		// accepted click left it.
		EXPECT_EQ(*Heard, 1);
	}

	TEST_F(WidgetTest, DynamicMaterialIsMadeOnceAndAgainAfterTheBrushChanges)
	{
		UImage* Bar = MakePanel()->WidgetTree->FindWidget<UImage>(TEXT("Bar"));
		UMaterialInterface* Base = Cast<UMaterialInterface>(Bar->GetBrush().GetResourceObject());
		UMaterialInstanceDynamic* First = Bar->GetDynamicMaterial();
		ASSERT_NE(First, nullptr);
		EXPECT_EQ(First->GetParent(), Base);
		EXPECT_EQ(Bar->GetDynamicMaterial(), First);
		EXPECT_EQ(First->K2_GetScalarParameterValue(TEXT("Value")), 1.0f) << "unset parameters read the material's";
		First->SetScalarParameterValue(TEXT("Value"), 0.25f);
		EXPECT_EQ(First->K2_GetScalarParameterValue(TEXT("value")), 0.25f) << "parameter names ignore case";

		FSlateBrush Brush;
		// The new brush carries the same material on purpose: setting a brush is enough to drop
		// the old instance, even when its material is unchanged. The second instance therefore
		// reads the material's 1.0 and not the 0.25 set on the first.
		Brush.SetResourceObject(Base);
		Bar->SetBrush(Brush);
		UMaterialInstanceDynamic* Second = Bar->GetDynamicMaterial();
		ASSERT_NE(Second, nullptr);
		EXPECT_NE(Second, First);
		EXPECT_EQ(Second->K2_GetScalarParameterValue(TEXT("Value")), 1.0f);

		Bar->SetBrush(FSlateBrush());
		EXPECT_EQ(Bar->GetDynamicMaterial(), nullptr) << "no material, no instance";
	}

	TEST_F(WidgetTest, CreateWidgetRefusesWhatIsNotAUserWidgetToMake)
	{
		EXPECT_EQ(CreateWidget<UUserWidget>(PC, nullptr), nullptr);
		EXPECT_EQ(CreateWidget<UUserWidget>(PC, UUserWidget::StaticClass()), nullptr) << "abstract";
		// A world will do in place of a player, and the widget still finds its way to that world.
		UUserWidget* Free = CreateWidget<UUserWidget>(World->Get(), WidgetClass(TEXT("/Game/UI/WBP_Page")));
		ASSERT_NE(Free, nullptr);
		EXPECT_EQ(Free->GetWorld(), World->Get());
	}

	TEST(WidgetComponent, MakesItsWidgetWhenPlayBeginsAndDropsItAtTheEnd)
	{
		FTestWorld Fresh;
		// Placed before play starts, so that the component goes through the start of play together
		// with the world.
		AActor* Holder = Fresh.Place<AActor>();
		UWidgetComponent* Component = NewObject<UWidgetComponent>(Holder);
		Component->SetWidgetClass(WidgetClass(TEXT("/Game/UI/WBP_Page")));
		EXPECT_EQ(Component->GetWidget(), nullptr) << "nothing before play";
		Fresh.StartPlay();
		UUserWidget* Shown = Component->GetWidget();
		ASSERT_NE(Shown, nullptr);
		EXPECT_TRUE(Shown->IsConstructed());
		EXPECT_EQ(Shown->GetOwningPlayer(), Fresh.GetPlayerController());

		FStringOutputDevice Out;
		// The widget was never added to the viewport, yet the world's dump lists it, because
		// widgets shown by components are included.
		FWidgetViewport::DumpWorld(Fresh.Get(), Out);
		EXPECT_TRUE(Out.Joined().Contains(TEXT("TextBlock Caption [SelfHitTestInvisible] \"Page\""))) << *Out.Joined();

		EXPECT_EQ(Shown->GetOuter(), Component) << "the component owns its widget";
		// Taken while the widget is alive, since a raw pointer could not tell later whether the
		// object was freed. The second one watches the inner root widget, which must go along with
		// its owner.
		const TWeakObjectPtr<UUserWidget> Watched(Shown);
		const TWeakObjectPtr<UWidget> Caption(Shown->GetRootWidget());
		Holder->Destroy();
		// Destroying the actor destructs the widget at once, but its memory goes only in the
		// following frame. This read has to stay before the Tick.
		EXPECT_FALSE(Shown->IsConstructed()) << "the widget goes with its component";
		Fresh.Tick();
		// Passing true makes the weak pointer return even an object already marked for
		// destruction, so null here means that it is really freed.
		EXPECT_EQ(Watched.Get(true), nullptr) << "freed with the component";
		EXPECT_EQ(Caption.Get(true), nullptr);
	}

	TEST(WidgetComponent, AReplacedWidgetIsFreedOnceNothingHoldsIt)
	{
		FTestWorld Fresh;
		AActor* Holder = Fresh.Place<AActor>();
		UWidgetComponent* Component = NewObject<UWidgetComponent>(Holder);
		Component->SetWidgetClass(WidgetClass(TEXT("/Game/UI/WBP_Page")));
		Fresh.StartPlay();
		const TWeakObjectPtr<UUserWidget> First(Component->GetWidget());
		ASSERT_TRUE(First.IsValid());
		// Made for the player and never put on screen, so once it is set, the component's hold is
		// what carries it through the collection. The first widget has the component as its outer,
		// which alone must not keep it alive.
		UUserWidget* Second = CreateWidget<UUserWidget>(Fresh.GetPlayerController(), WidgetClass(TEXT("/Game/UI/WBP_Page")));
		Component->SetWidget(Second);
		CollectGarbage();
		EXPECT_EQ(First.Get(true), nullptr);
		ASSERT_TRUE(IsValid(Second)) << "the component holds the widget it shows";
		EXPECT_TRUE(Second->IsConstructed());
	}

	// Widgets that content builds and drops every frame (key hints, closed menus) must not pile up:
	// the schedule frees them while nothing dies, and nothing is left once they are gone.
	TEST(WidgetLifetime, AWidgetMadeAndDroppedEveryFrameLeavesNothingBehind)
	{
		FTestWorld Fresh;
		Fresh.StartPlay();
		// One frame first, so that what the first frame makes once (the player's input) is there.
		Fresh.Tick();
		APlayerController* Player = Fresh.GetPlayerController();
		UClass* Class = WidgetClass(TEXT("/Game/UI/WBP_Panel"));
		const float Interval = GEngine->TimeBetweenGarbageCollections;
		// A short interval makes scheduled collections happen many times within the loop; the
		// limit checked after the loop is counted from this one second.
		GEngine->TimeBetweenGarbageCollections = 1.0f;

		// One made and dropped first, so that what the class makes once (its defaults) is there.
		CreateWidget<UUserWidget>(Player, Class)->AddToViewport();
		// Measures what one panel costs in live objects, including its tree and inner widgets, by
		// counting before and after a creation. The panel made here is never shown and goes with
		// the collection below.
		const int32 PerWidget = [&] {
			const int32 Before = GetNumLiveObjects();
			CreateWidget<UUserWidget>(Player, Class);
			return GetNumLiveObjects() - Before;
		}();
		// A cost of one would mean that the layout built nothing inside the widget, and the limit
		// further down would then measure too little.
		ASSERT_GT(PerWidget, 1);
		for (UUserWidget* Shown : FWidgetViewport::GetWidgets(Fresh.Get()))
		{
			Shown->RemoveFromParent();
		}
		CollectGarbage();
		// Counted with no widget on screen and the garbage gone, so the final count can be
		// compared for equality.
		const int32 Baseline = GetNumLiveObjects();

		// Each frame the widget shown last frame leaves the viewport and a new one comes.
		TWeakObjectPtr<UUserWidget> Shown;
		// Shown is a weak pointer, so the test itself keeps no widget alive: the one on screen has
		// to survive on the viewport's hold, and the dropped ones have nothing left to hold them.
		const int32 StepId = Fresh->AddWidgetStep([&](float) {
			if (UUserWidget* Last = Shown.Get())
			{
				Last->RemoveFromParent();
			}
			UUserWidget* Made = CreateWidget<UUserWidget>(Player, Class);
			Made->AddToViewport();
			Shown = Made;
			return true;
		});
		int32 Most = 0;
		for (int32 Frame = 0; Frame < 1000; ++Frame)
		{
			Fresh.Tick();
			// Collections run during these ticks, so this catches one that takes the widget still
			// on screen.
			ASSERT_TRUE(Shown.IsValid()) << "the widget on screen stays, frame " << Frame;
			Most = FMath::Max(Most, GetNumLiveObjects());
		}
		Fresh->RemoveWidgetStep(StepId);
		// At most a second of frames' widgets waits for the schedule at any time.
		EXPECT_LE(Most, Baseline + (62 + 1) * PerWidget);

		// The step is already removed, so no new widget replaces this last one, and the count can
		// come back to the baseline exactly.
		Shown->RemoveFromParent();
		CollectGarbage();
		EXPECT_EQ(GetNumLiveObjects(), Baseline);
		GEngine->TimeBetweenGarbageCollections = Interval;
	}

	TEST(WidgetContent, BadLayoutsFailTheLoadNamingThePlace)
	{
		FTestWorld World;
		struct FCase
		{
			const TCHAR* Asset;
			const TCHAR* Expected;
		};
		for (const FCase& Case : {
				 FCase{TEXT("/Game/UI/Bad/WBP_UnknownWidget"), TEXT("Tree.Children[0].Class")},
				 FCase{TEXT("/Game/UI/Bad/WBP_ChildOfText"), TEXT("Tree.Children: a TextBlock holds no children")},
				 FCase{TEXT("/Game/UI/Bad/WBP_BadValue"), TEXT("Tree.Children[0].Slot.Padding.Left")},
				 FCase{TEXT("/Game/UI/Bad/WBP_NotAWidget"), TEXT("Parent: Actor is not a user widget")},
				 FCase{TEXT("/Game/UI/Bad/WBP_SameName"), TEXT("Tree.Children[0].Name: another widget of the layout is named A")},
			 })
		{
			FString Error;
			// A bad layout must give no asset at all, not a partly built one. The message is
			// searched for the expected part only, so it may say more around it.
			EXPECT_EQ(Content::LoadAsset(Case.Asset, FString(), Error), nullptr) << Case.Asset;
			EXPECT_TRUE(Error.Contains(Case.Expected)) << Case.Asset << ": " << *Error;
		}
	}
}
