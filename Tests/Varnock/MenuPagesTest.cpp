// The level map and the credits pages: their buttons tell whoever bound their events, and a map
// layout that lacks one of its three buttons binds none.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Components/Button.h"
#include "Content/ContentLoader.h"
#include "UI/CreditsWidget.h"
#include "UI/MapWidget.h"
#include "UObject/BlueprintClass.h"
#include "CallRecorder.h"

namespace
{
	UClass* ListenerClass()
	{
		// The recorder has one handler for each name, and a call adds that name to Heard(). The
		// names here must match those given to Bind().
		static UClass* Class = MakeCallRecorderClass(TEXT("/Game/Tests/BP_PageListener"), { TEXT("Tuto"), TEXT("Play"), TEXT("Back") });
		return Class;
	}

	class MenuPagesTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Heard() is shared by the tests, so names left by an earlier one are cleared first.
			Heard().Empty();
			W.StartPlay();
			Listener = W.Spawn<AActor>(ListenerClass());
		}

		template <typename T>
		T* Show(const TCHAR* Path)
		{
			// Failures here are reported with EXPECT because ASSERT cannot be used in a function
			// that returns a value. The caller gets null and has to assert on it.
			FString Error;
			UClass* Class = Content::ResolveClass(FString(Path), Error);
			EXPECT_NE(Class, nullptr) << Error;
			T* Page = CreateWidget<T>(W.GetPlayerController(), Class);
			EXPECT_NE(Page, nullptr) << Path;
			if (Page)
			{
				Page->AddToViewport(0);
			}
			return Page;
		}

		void Bind(FScriptDelegate& Event, const TCHAR* Handler) { Event.BindUFunction(Listener, FName(Handler)); }

		// False means that the page has no such button or that the button refused the click, so a
		// true result rules out a misspelt name.
		static bool Click(UUserWidget* Page, const TCHAR* Button)
		{
			UButton* Found = Page->WidgetTree->FindWidget<UButton>(FName(Button));
			return Found && Found->Click();
		}

		FTestWorld W;
		AActor* Listener = nullptr;
	};

	TEST_F(MenuPagesTest, TheMapsButtonsRaiseTheirEventsOnlyWhenBound)
	{
		UMapWidget* Map = Show<UMapWidget>(TEXT("/Game/UI/Menu/WBP_TestMap"));
		ASSERT_NE(Map, nullptr);
		EXPECT_EQ(Map->PlayButton, Map->WidgetTree->FindWidget<UButton>(TEXT("PlayButton")));
		for (const TCHAR* Button : { TEXT("TutoButton"), TEXT("PlayButton"), TEXT("BackButton") })
		{
			EXPECT_TRUE(Click(Map, Button));
		}
		EXPECT_TRUE(Heard().IsEmpty());

		Bind(Map->OnTutoClicked, TEXT("Tuto"));
		Bind(Map->OnPlayClicked, TEXT("Play"));
		Bind(Map->OnBackClicked, TEXT("Back"));
		// The clicks come in another order than the bindings, so two events wired to each other's
		// buttons would show in the list.
		Click(Map, TEXT("BackButton"));
		Click(Map, TEXT("TutoButton"));
		Click(Map, TEXT("PlayButton"));
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("Back"), TEXT("Tuto"), TEXT("Play") }));

		// Shown again, each button still says its event once.
		Map->RemoveFromParent();
		// Showing the page again may run its set-up again. If that bound the buttons a second
		// time, one click would be heard as two "Play" entries.
		Map->AddToViewport(0);
		Heard().Empty();
		Click(Map, TEXT("PlayButton"));
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("Play") }));
	}

	TEST_F(MenuPagesTest, AMapWithoutItsBackButtonBindsNoButton)
	{
		UMapWidget* Map = Show<UMapWidget>(TEXT("/Game/UI/Menu/WBP_TestMapNoBack"));
		ASSERT_NE(Map, nullptr);
		Bind(Map->OnTutoClicked, TEXT("Tuto"));
		Bind(Map->OnPlayClicked, TEXT("Play"));
		// The click itself succeeds and the page's event has a listener, yet nothing is heard: the
		// missing back button keeps the other two from being bound.
		EXPECT_TRUE(Click(Map, TEXT("TutoButton")));
		EXPECT_TRUE(Click(Map, TEXT("PlayButton")));
		EXPECT_TRUE(Heard().IsEmpty());
	}

	TEST_F(MenuPagesTest, TheCreditsBackButtonRaisesItsEventOnlyWhenBound)
	{
		UCreditsWidget* Credits = Show<UCreditsWidget>(TEXT("/Game/UI/Menu/WBP_TestCredits"));
		ASSERT_NE(Credits, nullptr);
		EXPECT_TRUE(Click(Credits, TEXT("BackButton")));
		EXPECT_TRUE(Heard().IsEmpty());
		Bind(Credits->OnBackClicked, TEXT("Back"));
		Click(Credits, TEXT("BackButton"));
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("Back") }));

		// A listener that is gone is not called.
		Listener->Destroy();
		// The delegate is still bound to the destroyed actor. The click must pass over it, so the
		// count stays at the one call from before.
		Click(Credits, TEXT("BackButton"));
		EXPECT_EQ(Heard().Num(), 1);
	}
}
