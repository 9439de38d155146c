// "click WIDGET": the console presses the one shown button of a name, and says clearly why when
// it cannot.

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/WidgetSwitcher.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "UObject/BlueprintClass.h"
#include "TestWorld.h"
#include "CallRecorder.h"

#include <gtest/gtest.h>

namespace
{
	// Listeners that write down which button they heard.
	UClass* ListenerClass()
	{
		// Built once and reused by later tests. Each name becomes a function that a button can be
		// bound to, and the tests compare these names with what Heard() holds.
		static UClass* Class = MakeCallRecorderClass(TEXT("/Game/Tests/BP_ClickListener"), { TEXT("Go"), TEXT("FirstBack"), TEXT("SecondBack") });
		return Class;
	}

	class ClickCommandTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Heard() outlives a single test, so entries from an earlier one are dropped first.
			// The listener must then exist before AddPanel, which binds buttons to it.
			Heard().Empty();
			World.StartPlay();
			Listener = World.Spawn<AActor>(ListenerClass());
			Panel = AddPanel();
		}

		UUserWidget* AddPanel()
		{
			FString Error;
			UClass* Class = Content::ResolveClass(TEXT("/Game/UI/WBP_ClickPanel"), Error);
			// An expectation, because gtest's ASSERT macros need a function returning void; Listen
			// returns void and can use one.
			EXPECT_NE(Class, nullptr) << Error;
			UUserWidget* Made = CreateWidget<UUserWidget>(World.GetPlayerController(), Class);
			Made->AddToViewport(0);
			Listen(Made->WidgetTree->FindWidget<UButton>(TEXT("Go")), TEXT("Go"));
			// Each page is a user widget with a widget tree of its own, so its Back button is
			// looked up there and not in the panel's tree. Separate handler names tell the two
			// buttons of the same name apart.
			Listen(Page(Made, TEXT("First"))->WidgetTree->FindWidget<UButton>(TEXT("Back")), TEXT("FirstBack"));
			Listen(Page(Made, TEXT("Second"))->WidgetTree->FindWidget<UButton>(TEXT("Back")), TEXT("SecondBack"));
			return Made;
		}

		static UUserWidget* Page(UUserWidget* Owner, const TCHAR* Name) { return Owner->WidgetTree->FindWidget<UUserWidget>(FName(Name)); }

		void Listen(UButton* Button, const TCHAR* Handler)
		{
			ASSERT_NE(Button, nullptr);
			FScriptDelegate D;
			D.BindUFunction(Listener, FName(Handler));
			Button->OnClicked.AddUnique(D);
		}

		// What the console answered: the output and the error lines apart.
		std::pair<FString, FString> Click(const FString& Args)
		{
			FStringOutputDevice Out;
			FStringOutputDevice Err;
			// Exec returns true even when the click fails: true means the command was recognised,
			// and the failure shows only in the error lines.
			EXPECT_TRUE(FEngineConsole::Exec(TEXT("click ") + Args, Out, &Err));
			return { Out.Joined(), Err.Joined() };
		}

		FTestWorld World;
		AActor* Listener = nullptr;
		UUserWidget* Panel = nullptr;
	};

	TEST_F(ClickCommandTest, ClicksTheOneShownButtonOfTheName)
	{
		struct FCase
		{
			const TCHAR* Args;
			const TCHAR* Heard;
			FString Answer;
		};
		// The test does not choose the panel's name, so the expected answers are put together at
		// run time.
		const FString P = Panel->GetName();
		// Names match whatever their case, and the answer gives the widget's own spelling. A
		// qualifier may be the page or the switcher around it, yet the answer names the page and
		// leaves the switcher out.
		const FCase Cases[] = {
			{ TEXT("Go"), TEXT("Go"), TEXT("Clicked ") + P + TEXT(".Go.") },
			{ TEXT("go"), TEXT("Go"), TEXT("Clicked ") + P + TEXT(".Go.") },
			// Both pages have a Back button: only the active page is drawn.
			{ TEXT("Back"), TEXT("FirstBack"), TEXT("Clicked ") + P + TEXT(".First.Back.") },
			{ TEXT("First.Back"), TEXT("FirstBack"), TEXT("Clicked ") + P + TEXT(".First.Back.") },
			{ TEXT("Pages.Back"), TEXT("FirstBack"), TEXT("Clicked ") + P + TEXT(".First.Back.") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Args);
			Heard().Empty();
			const auto [Out, Err] = Click(Case.Args);
			EXPECT_EQ(Out, Case.Answer);
			EXPECT_EQ(Err, FString());
			EXPECT_EQ(Heard(), TArray<FString>({ Case.Heard }));
		}

		// Index 1 is the Second page, so the same bare name now finds the other button.
		Panel->WidgetTree->FindWidget<UWidgetSwitcher>(TEXT("Pages"))->SetActiveWidgetIndex(1);
		Heard().Empty();
		EXPECT_EQ(Click(TEXT("Back")).first, TEXT("Clicked ") + P + TEXT(".Second.Back."));
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("SecondBack") }));
	}

	TEST_F(ClickCommandTest, WhatCannotBeClickedIsAClearErrorAndClicksNothing)
	{
		UUserWidget* Other = AddPanel();
		// Collapsed, the second panel must not count: otherwise 'Off' would exist twice on screen,
		// and its error could no longer speak of one button.
		Other->SetVisibility(ESlateVisibility::Collapsed);
		struct FCase
		{
			const TCHAR* Args;
			const TCHAR* Error;
		};
		// Each failure has its own message: wrong number of words, no such name, a widget of
		// another type, a disabled button, and a button that exists but is not drawn. 'Second.Go'
		// counts as missing because Go belongs to the panel, not to that page.
		const FCase Cases[] = {
			{ TEXT(""), TEXT("Error: usage: click WIDGET") },
			{ TEXT("Go Back"), TEXT("Error: usage: click WIDGET") },
			{ TEXT("Nothing"), TEXT("Error: no button 'Nothing' on screen") },
			{ TEXT("Title"), TEXT("Error: 'Title' is a TextBlock, not a button") },
			{ TEXT("Off"), TEXT("Error: button 'Off' is disabled") },
			{ TEXT("Second.Back"), TEXT("Error: button 'Second.Back' is not shown") },
			{ TEXT("Second.Go"), TEXT("Error: no button 'Second.Go' on screen") },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Args);
			const auto [Out, Err] = Click(Case.Args);
			EXPECT_EQ(Out, FString());
			EXPECT_EQ(Err, Case.Error);
		}
		EXPECT_TRUE(Heard().IsEmpty());

		// A hidden page holder hides its pages' buttons, from the console and from a direct click.
		Panel->WidgetTree->FindWidget<UWidgetSwitcher>(TEXT("Pages"))->SetVisibility(ESlateVisibility::Hidden);
		EXPECT_EQ(Click(TEXT("Back")).second, TEXT("Error: button 'Back' is not shown"));
		UButton* FirstBack = Page(Panel, TEXT("First"))->WidgetTree->FindWidget<UButton>(TEXT("Back"));
		UButton* SecondBack = Page(Panel, TEXT("Second"))->WidgetTree->FindWidget<UButton>(TEXT("Back"));
		// Click reports whether the press took place, so a direct call obeys the same visibility
		// rule as the console.
		EXPECT_FALSE(FirstBack->Click());
		Panel->WidgetTree->FindWidget<UWidgetSwitcher>(TEXT("Pages"))->SetVisibility(ESlateVisibility::Visible);
		EXPECT_FALSE(SecondBack->Click()) << "not the active page";
		EXPECT_TRUE(FirstBack->Click());
		// The successful press just above was heard as FirstBack; it is removed so that the last
		// check sees only what follows.
		Heard().Empty();

		// Two panels on screen: the name alone does not say which.
		Other->SetVisibility(ESlateVisibility::Visible);
		// Candidates are listed with their panel's name in front, which is also the form that
		// settles the choice in the next call.
		EXPECT_EQ(Click(TEXT("Go")).second, FString::Printf(TEXT("Error: 'Go' names 2 shown buttons: %s.Go, %s.Go"), *Panel->GetName(), *Other->GetName()));
		EXPECT_EQ(Click(Other->GetName() + TEXT(".Go")).first, TEXT("Clicked ") + Other->GetName() + TEXT(".Go."));
		// A single entry shows that the ambiguous command pressed neither button.
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("Go") }));
	}
}
