/*
 * Drives health bar widgets in a running test world and reads back what they show: texts,
 * visibility, brushes, padding, render transform and material parameters. Health reaches a bar
 * either through a hand-made broadcast to its UpdateHealthBar handler or through damage dealt to a
 * real owner. Texts and visibility are checked straight after an update, while the trailing value
 * and the shake need a world tick first. The door tests reuse the common fixture but put a
 * damageable base in the world before play starts.
 */
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/OverlaySlot.h"
#include "Components/TextBlock.h"
#include "Content/ContentLoader.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/KrobbleBase.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Math/RandomSource.h"
#include "UObject/BlueprintClass.h"
#include "UI/DoorHealthBarWidget.h"
#include "UI/EnemyHealthBarWidget.h"
#include "UI/HealthBarWidget.h"
#include "UI/PlayerHealthBarWidget.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	UClass* BarClass(const TCHAR* Path)
	{
		// Error carries the loader's reason into the failure message. EXPECT does not stop the
		// caller, so a failed lookup still returns null.
		FString Error;
		UClass* Class = Content::ResolveClass(FString(Path), Error);
		EXPECT_NE(Class, nullptr) << Error;
		return Class;
	}

	void SetValue(UObject* Object, const TCHAR* Property, const TCHAR* Value)
	{
		// ASSERT returns from this helper only; the test is marked as failed but goes on running.
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Object, Property, Value, &Error)) << Error;
	}

	FString TextOf(UUserWidget* Bar, const TCHAR* Name)
	{
		UTextBlock* Text = Bar->WidgetTree->FindWidget<UTextBlock>(FName(Name));
		// The marker keeps a layout without that text block apart from a block that is there but
		// has no text.
		return Text ? Text->GetText().ToString() : FString(TEXT("<none>"));
	}

	float BarParameter(UUserWidget* Bar, const TCHAR* Parameter)
	{
		UImage* Image = Bar->WidgetTree->FindWidget<UImage>(TEXT("ProgressBar"));
		UMaterialInstanceDynamic* Material = Image ? Image->GetDynamicMaterial() : nullptr;
		// Expected values lie between 0 and 1, so -1 makes a missing image or material fail the
		// comparison.
		return Material ? Material->K2_GetScalarParameterValue(FName(Parameter)) : -1.0f;
	}

	// What an owner's OnHpUpdateDelegate does: the bar's handler reached by name.
	void SendHealth(UUserWidget* Bar, float Percent, int32 Max)
	{
		FOnHpUpdateSignature Event;
		FScriptDelegate Handler;
		Handler.BindUFunction(Bar, FName(TEXT("UpdateHealthBar")));
		Event.AddUnique(Handler);
		Event.Broadcast(Percent, Max);
	}

	class HealthBarTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The random source is shared by the whole process, so numbers queued by one test
			// would otherwise be drawn by the next.
			FRandomSource::Get().ClearQueue();
		}

		// Kept out of SetUp so that a test can pick the pawn class, and the door fixture can place
		// its actor, before play begins.
		void Start(UClass* PawnClass = nullptr)
		{
			World.StartPlay(nullptr, PawnClass);
		}

		UUserWidget* Show(const TCHAR* Path)
		{
			UUserWidget* Bar = CreateWidget<UUserWidget>(World.GetPlayerController(), BarClass(Path));
			EXPECT_NE(Bar, nullptr) << Path;
			if (Bar)
			{
				Bar->AddToViewport(0);
			}
			return Bar;
		}

		FTestWorld World;
	};

	TEST_F(HealthBarTest, TheDelayedValueTrailsTheHealthAtItsRate)
	{
		Start();
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_HealthBar"));
		SendHealth(Bar, 0.7f, 100);
		EXPECT_EQ(TextOf(Bar, TEXT("HpMaxText")), TEXT("100"));
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT("70"));

		float Delayed = 1.0f;
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			World.Tick();
			// Each frame closes a share of the remaining gap. With a frame of 1/60 s that share is
			// 5/60, so the value goes from 1.0 to 0.975 and then to about 0.952.
			Delayed = Delayed + World.DeltaSeconds * 5.0f * (0.7f - Delayed);
			EXPECT_FLOAT_EQ(BarParameter(Bar, TEXT("Value")), 0.7f);
			EXPECT_FLOAT_EQ(BarParameter(Bar, TEXT("DelayedValue")), Delayed) << "frame " << Frame;
		}

		// The bar is a widget: it goes on while the game is paused.
		World.GetPlayerController()->SetPause(true);
		World.Tick();
		const float WhilePaused = BarParameter(Bar, TEXT("DelayedValue"));
		// The health is still 0.7 and the gap is not closed, so one more tick must bring the value
		// lower.
		EXPECT_LT(WhilePaused, Delayed);

		// A hidden widget is not drawn, so it does not tick.
		Bar->SetVisibility(ESlateVisibility::Hidden);
		World.Tick();
		EXPECT_EQ(BarParameter(Bar, TEXT("DelayedValue")), WhilePaused);
	}

	TEST_F(HealthBarTest, TheShownHealthIsTheRoundedProduct)
	{
		Start();
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_HealthBar"));
		struct FCase
		{
			float Percent;
			int32 Max;
			const TCHAR* Shown;
		};
		// 0.53f is stored slightly below 0.53, so its product with 100 is about 52.999997: cutting
		// off the fraction would show 52, rounding shows 53. The shares of 41 cover further
		// fractions that a float cannot hold exactly.
		for (const FCase& Case : {FCase{0.53f, 100, TEXT("53")}, FCase{1.0f / 41.0f, 41, TEXT("1")}, FCase{0.0f, 41, TEXT("0")},
				 FCase{1.0f, 41, TEXT("41")}, FCase{29.0f / 41.0f, 41, TEXT("29")}})
		{
			SendHealth(Bar, Case.Percent, Case.Max);
			EXPECT_EQ(TextOf(Bar, TEXT("HpText")), Case.Shown) << Case.Percent << " of " << Case.Max;
		}
	}

	TEST_F(HealthBarTest, WithoutBothTextsNeitherIsSet)
	{
		Start();
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_NoTextsBar"));
		SendHealth(Bar, 0.5f, 100);
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT(""));
	}

	TEST_F(HealthBarTest, EnemyBarHidesWhenFullAndOptionallyWhenEmpty)
	{
		Start();
		struct FCase
		{
			const TCHAR* Bar;
			float Percent;
			ESlateVisibility Expected;
		};
		// Full health hides both bars; empty health hides only the second one. The 0.6 rows show
		// that each stays visible in between.
		for (const FCase& Case : {
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBar"), 1.0f, ESlateVisibility::Hidden},
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBar"), 0.6f, ESlateVisibility::SelfHitTestInvisible},
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBar"), 0.0f, ESlateVisibility::SelfHitTestInvisible},
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBarHideEmpty"), 0.0f, ESlateVisibility::Hidden},
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBarHideEmpty"), 0.6f, ESlateVisibility::SelfHitTestInvisible},
				 FCase{TEXT("/Game/UI/WBP_EnemyHealthBarHideEmpty"), 1.0f, ESlateVisibility::Hidden},
			 })
		{
			// A new bar for each case, so no visibility is carried over. It is never added to the
			// viewport, because the handler alone has to set the visibility.
			UUserWidget* Bar = CreateWidget<UUserWidget>(World.GetPlayerController(), BarClass(Case.Bar));
			SendHealth(Bar, Case.Percent, 50);
			EXPECT_EQ(Bar->GetVisibility(), Case.Expected) << Case.Bar << " at " << Case.Percent;
			// Checked for hidden bars as well: at 1.0 the text must read 50 although nobody sees
			// it.
			EXPECT_EQ(TextOf(Bar, TEXT("HpText")), FString::FromInt(FMath::RoundToInt(50.0f * Case.Percent))) << "the base update runs too";
		}
	}

	TEST_F(HealthBarTest, PlayerBarFollowsThePossessedCharacterFromItsCurrentHealth)
	{
		Start(ACharacterBase::StaticClass());
		ACharacterBase* Player = Cast<ACharacterBase>(World.GetPawn());
		ASSERT_NE(Player, nullptr);
		// Changed before the bar exists, so no broadcast can have told the bar: it has to read the
		// 50 itself when shown.
		SetValue(Player, TEXT("CurrentHp"), TEXT("50"));

		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_PlayerHealthBar"));
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT("50"));
		EXPECT_EQ(TextOf(Bar, TEXT("HpMaxText")), TEXT("100"));
		World.Tick();
		// Had the trailing value started at 1.0, one frame of 1/60 s would only have brought it to
		// about 0.958.
		EXPECT_FLOAT_EQ(BarParameter(Bar, TEXT("DelayedValue")), 0.5f) << "no trailing strip at the start";

		// No tick follows: 50 - 20 = 30 must arrive through the owner's delegate within this call.
		IDamageable::Execute_DamageMe(Player, 20);
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT("30"));

		// Shown again, the bar binds once.
		Bar->RemoveFromParent();
		Bar->AddToViewport(0);
		EXPECT_EQ(Player->OnHpUpdateDelegate.Num(), 1);
	}

	TEST_F(HealthBarTest, PlayerBarWithoutACharacterStaysAsItIs)
	{
		// A plain APawn is no ACharacterBase, so the bar finds no health to follow.
		Start(APawn::StaticClass());
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_PlayerHealthBar"));
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT(""));
	}

	class DoorHealthBarTest : public HealthBarTest
	{
	protected:
		void SetUp() override
		{
			HealthBarTest::SetUp();
			// The base and its health must be in place before Start, so that play begins with a
			// full door.
			Base = World.Place<AKrobbleBase>();
			SetValue(Base, TEXT("MaxHp"), TEXT("100"));
			SetValue(Base, TEXT("CurrentHp"), TEXT("100"));
			Start();
		}

		void Damage(int32 Amount) { IDamageable::Execute_DamageMe(Base, Amount); }

		FVector2D BrushSize(UUserWidget* Bar, const TCHAR* Image)
		{
			// The layout must hold an image of this name.
			return Bar->WidgetTree->FindWidget<UImage>(FName(Image))->GetBrush().GetImageSize();
		}

		// Names of the sounds recorded in this world so far, in order. The list is not cleared
		// between calls, so a later expectation repeats the earlier sounds.
		TArray<FString> Sounds()
		{
			TArray<FString> Names;
			for (const FRecordedSound& Sound : World->GetRecordedSounds())
			{
				EXPECT_TRUE(Sound.bIs2D && Sound.bIsUISound);
				Names.Add(Sound.Sound.IsValid() ? Sound.Sound.Get()->GetName() : Sound.SoundPath);
			}
			return Names;
		}

		// The shake's offset this frame, with the random point made to lie on the +X edge.
		double ShakeThisFrame(UUserWidget* Bar)
		{
			// Queued right before the tick that draws them. Scaled as value / 32768 * 2 - 1, the
			// first gives about 0.99994 and the second 0.
			FRandomSource::Get().Queue({32767, 16384});
			World.Tick();
			// Dividing by that same 0.99994 leaves the strength of the shake.
			return Bar->GetRenderTransform().Translation.X / (32767.0 / 32768.0 * 2.0 - 1.0);
		}

		AKrobbleBase* Base = nullptr;
	};

	TEST_F(DoorHealthBarTest, ArtworkSoundAndShakeFollowTheCurveRows)
	{
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_DoorHealthBar"));
		UOverlaySlot* BarSlot = Cast<UOverlaySlot>(Bar->WidgetTree->FindWidget(TEXT("ProgressBar"))->Slot);
		ASSERT_NE(BarSlot, nullptr);
		// The first update sets the artwork without the big shake or a sound.
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT("100"));
		EXPECT_EQ(BrushSize(Bar, TEXT("Background")), FVector2D(10.0, 10.0));
		EXPECT_EQ(BrushSize(Bar, TEXT("ProgressBar")), FVector2D(20.0, 2.0));
		EXPECT_TRUE(Sounds().IsEmpty());
		const float Dt = World.DeltaSeconds;
		// One tick has already weakened the shake: at 1/60 s a strength of 1 is down to about
		// 0.833.
		EXPECT_NEAR(ShakeThisFrame(Bar), 1.0 * (1.0 - Dt * 10.0), 1e-4) << "the small shake";

		// Damage that leaves the "Background" value: small shake, no sound.
		Damage(10);
		// The same strength as before shows that the damage restarted the shake; a shake left to
		// run on would be weaker by now.
		EXPECT_NEAR(ShakeThisFrame(Bar), 1.0 * (1.0 - Dt * 10.0), 1e-4);
		EXPECT_TRUE(Sounds().IsEmpty());

		// Down to half: the frame changes (1.5 -> index 1), the big shake and the sound of the new health.
		Damage(40);
		EXPECT_EQ(BrushSize(Bar, TEXT("Background")), FVector2D(11.0, 11.0));
		EXPECT_EQ(Sounds(), TArray<FString>({TEXT("S_AlarmLow")}));
		// 20 * (1 - 10/60) is about 16.67, far from the small shake's 0.833.
		EXPECT_NEAR(ShakeThisFrame(Bar), 20.0 * (1.0 - Dt * 10.0), 1e-3);
		// Both paddings fit the share of health lost: at 0.5 they are 10 * 0.5 = 5 and 4 * 0.5 =
		// 2, and at 0.8 below they are 8 and 3.2.
		EXPECT_FLOAT_EQ(BarSlot->GetPadding().Left, 5.0f);
		EXPECT_FLOAT_EQ(BarSlot->GetPadding().Top, 2.0f);

		// Down to a fifth: 2.7 picks index 2, the "Sounds" row gives the other alarm, the bar art changes.
		Damage(30);
		EXPECT_EQ(BrushSize(Bar, TEXT("Background")), FVector2D(12.0, 12.0));
		EXPECT_EQ(BrushSize(Bar, TEXT("ProgressBar")), FVector2D(21.0, 2.0));
		EXPECT_EQ(Sounds(), TArray<FString>({TEXT("S_AlarmLow"), TEXT("S_AlarmHigh")}));
		EXPECT_FLOAT_EQ(BarSlot->GetPadding().Left, 8.0f);
		EXPECT_NEAR(BarSlot->GetPadding().Top, 3.2f, 1e-5f);
	}

	TEST_F(DoorHealthBarTest, WithoutCurvesItIsTheBaseBarWithTheSmallShake)
	{
		UUserWidget* Bar = Show(TEXT("/Game/UI/WBP_DoorHealthBarNoCurves"));
		Damage(60);
		EXPECT_EQ(TextOf(Bar, TEXT("HpText")), TEXT("40"));
		EXPECT_EQ(BrushSize(Bar, TEXT("Background")), FVector2D(32.0, 32.0)) << "the layout's own brush stays";
		EXPECT_TRUE(Sounds().IsEmpty());
		// A loss of 60 in one hit still gives strength 1, since no curve row can report a changed
		// frame.
		EXPECT_NEAR(ShakeThisFrame(Bar), 1.0 * (1.0 - World.DeltaSeconds * 10.0), 1e-4);
	}
}
