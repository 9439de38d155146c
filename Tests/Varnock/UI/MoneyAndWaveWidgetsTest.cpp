// The money widget (the amount at once and on every change, in plain digits, with its pop) and
// the wave widget (the wave number, the enemies left with their colour and "!", the build image
// between waves).

#include "HudWidgetsTestSupport.h"
#include "Curves/CurveLinearColor.h"
#include "Gameplay/WaveManager.h"

#include <limits>

using namespace HudWidgetsTest;

namespace
{
	class MoneyWidgetTest : public FHudFixture
	{
	};

	TEST_F(MoneyWidgetTest, TheAmountShowsAtOnceAndEveryChangePopsTheWidget)
	{
		StartWithCharacter();
		Character->SetMoney(40);
		UUserWidget* Money = Show(TEXT("/Game/UI/WBP_Money"));
		EXPECT_EQ(TextOf(Money, TEXT("MoneyText")), TEXT("40"));

		// Shown with a pop, which shrinks back by the frame's share of the remaining difference.
		float Scale = 2.0f;
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			World.Tick();
			Scale = Scale + World.DeltaSeconds * 10.0f * (1.0f - Scale);
			EXPECT_FLOAT_EQ(Money->GetRenderTransform().Scale.X, Scale) << "frame " << Frame;
			EXPECT_FLOAT_EQ(Money->GetRenderTransform().Scale.Y, Scale) << "frame " << Frame;
		}

		// A coin of 10: the text changes at once, the next frame starts again from the full pop.
		Character->AddMoney(10);
		EXPECT_EQ(TextOf(Money, TEXT("MoneyText")), TEXT("50"));
		World.Tick();
		EXPECT_FLOAT_EQ(Money->GetRenderTransform().Scale.X, 2.0f + World.DeltaSeconds * 10.0f * -1.0f);
	}

	TEST_F(MoneyWidgetTest, AmountsShowAsSignedPlainDigits)
	{
		StartWithCharacter();
		UUserWidget* Money = Show(TEXT("/Game/UI/WBP_Money"));
		struct FCase
		{
			int32 Amount;
			const TCHAR* Shown;
		};
		for (const FCase& Case : {FCase{0, TEXT("0")}, FCase{1234567, TEXT("1234567")}, FCase{-10, TEXT("-10")},
				 FCase{std::numeric_limits<int32>::min(), TEXT("-2147483648")}})
		{
			Character->SetMoney(Case.Amount);
			EXPECT_EQ(TextOf(Money, TEXT("MoneyText")), Case.Shown) << Case.Amount;
		}
	}

	TEST_F(MoneyWidgetTest, WithoutThePlayersCharacterNothingIsShown)
	{
		World.StartPlay(nullptr, APawn::StaticClass());
		UUserWidget* Money = Show(TEXT("/Game/UI/WBP_Money"));
		EXPECT_EQ(TextOf(Money, TEXT("MoneyText")), TEXT("0")) << "the layout's own text";
	}

	class WaveInfosWidgetTest : public FHudFixture
	{
	protected:
		void StartWithWaveManager()
		{
			Manager = World.Place<AWaveManager>();
			StartWithCharacter();
			// The test sets the count; the manager's own tick would recount its enemies.
			Manager->SetActorTickEnabled(false);
		}

		// A colour curve whose every channel is constant, so that each case shows one alpha.
		UCurveLinearColor* ConstantCurve(float Alpha)
		{
			UCurveLinearColor* Curve = NewObject<UCurveLinearColor>(World.Get());
			Curve->FloatCurves[0].AddKey(0.0f, 0.25f);
			Curve->FloatCurves[1].AddKey(0.0f, 0.5f);
			Curve->FloatCurves[2].AddKey(0.0f, 0.75f);
			Curve->FloatCurves[3].AddKey(0.0f, Alpha);
			return Curve;
		}

		AWaveManager* Manager = nullptr;
	};

	TEST_F(WaveInfosWidgetTest, TheCountShowsDuringAWaveAndTheBuildImageBetweenWaves)
	{
		StartWithWaveManager();
		UUserWidget* Waves = Show(TEXT("/Game/UI/WBP_WaveInfos"));
		UWidget* Count = Find(Waves, TEXT("EnemiesText"));
		UWidget* Build = Find(Waves, TEXT("BuildImage"));
		ASSERT_TRUE(Count && Build);
		EXPECT_EQ(TextOf(Waves, TEXT("WaveText")), TEXT("Wave 0"));
		EXPECT_EQ(Count->GetVisibility(), ESlateVisibility::Hidden);
		EXPECT_EQ(Build->GetVisibility(), ESlateVisibility::Visible);

		Manager->CurrentWave = 3;
		Manager->OnWaveStarted.Broadcast();
		EXPECT_EQ(TextOf(Waves, TEXT("WaveText")), TEXT("Wave 3"));
		EXPECT_EQ(Count->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Build->GetVisibility(), ESlateVisibility::Hidden);

		Manager->CurrentWave = 4;
		Manager->OnWaveEnded.Broadcast();
		EXPECT_EQ(TextOf(Waves, TEXT("WaveText")), TEXT("Wave 3")) << "the end of a wave keeps its number";
		EXPECT_EQ(Count->GetVisibility(), ESlateVisibility::Hidden);
		EXPECT_EQ(Build->GetVisibility(), ESlateVisibility::Visible);
	}

	TEST_F(WaveInfosWidgetTest, TheCountCarriesAsManyExclamationPointsAsTheAlphaRoundedUp)
	{
		StartWithWaveManager();
		UUserWidget* Waves = Show(TEXT("/Game/UI/WBP_WaveInfos"));
		struct FCase
		{
			int32 Count;
			float Alpha;
			FString Shown;
		};
		const FCase Cases[] = {
			{1, 2.0f, TEXT("1 Enemy")},
			{0, 0.0f, TEXT("0 Enemies ")},
			{12, 0.2f, TEXT("12 Enemies !")},
			{12, 2.3f, TEXT("12 Enemies !!!")},
			{12, 3.0f, TEXT("12 Enemies !!!")},
			{12, -1.0f, TEXT("12 Enemies ")},
			{1500, 0.0f, TEXT("1500 Enemies ")},
			// Clamped before it becomes a count: no overflow, at most 255.
			{7, 1.0e20f, TEXT("7 Enemies ") + FString::ChrN(255, TEXT('!'))},
			{7, std::numeric_limits<float>::infinity(), TEXT("7 Enemies ") + FString::ChrN(255, TEXT('!'))},
		};
		UTextBlock* Text = Find<UTextBlock>(Waves, TEXT("EnemiesText"));
		ASSERT_NE(Text, nullptr);
		for (const FCase& Case : Cases)
		{
			ReflectedMember<UCurveLinearColor*>(Waves, TEXT("EnemiesTextColorCurve")) = ConstantCurve(Case.Alpha);
			Manager->TotalEnemieThisRound = Case.Count;
			World.Tick();
			EXPECT_EQ(Text->GetText().ToString(), Case.Shown) << Case.Count << " with alpha " << Case.Alpha;
			// The curve's colour, always opaque.
			EXPECT_EQ(Text->ColorAndOpacity.GetSpecifiedColor(), FLinearColor(0.25f, 0.5f, 0.75f, 1.0f));
		}
	}

	TEST_F(WaveInfosWidgetTest, TheCountIsReadOnTheCurveAgainstTheMaximumAndAZeroMaximumReadsItsStart)
	{
		StartWithWaveManager();
		UUserWidget* Waves = Show(TEXT("/Game/UI/WBP_WaveInfos"));
		// Alpha rises from 0 to 3 over the curve's first second.
		UCurveLinearColor* Curve = NewObject<UCurveLinearColor>(World.Get());
		Curve->FloatCurves[3].AddKey(0.0f, 0.0f);
		Curve->FloatCurves[3].AddKey(1.0f, 3.0f);
		ReflectedMember<UCurveLinearColor*>(Waves, TEXT("EnemiesTextColorCurve")) = Curve;

		struct FCase
		{
			float Max;
			int32 Count;
			FString Shown;
		};
		for (const FCase& Case : {FCase{150.0f, 75, TEXT("75 Enemies !!")}, FCase{150.0f, 150, TEXT("150 Enemies !!!")},
				 FCase{0.0f, 10, TEXT("10 Enemies ")}, FCase{0.0f, 0, TEXT("0 Enemies ")}})
		{
			ReflectedMember<float>(Waves, TEXT("NbEnemiesMaxColor")) = Case.Max;
			Manager->TotalEnemieThisRound = Case.Count;
			World.Tick();
			EXPECT_EQ(TextOf(Waves, TEXT("EnemiesText")), Case.Shown) << Case.Count << " of " << Case.Max;
		}
	}

	TEST_F(WaveInfosWidgetTest, WithoutAWaveManagerNothingChanges)
	{
		StartWithCharacter();
		UUserWidget* Waves = Show(TEXT("/Game/UI/WBP_WaveInfos"));
		World.Tick();
		EXPECT_EQ(ReflectedMember<AWaveManager*>(Waves, TEXT("WaveManager")), nullptr);
		EXPECT_EQ(TextOf(Waves, TEXT("WaveText")), TEXT(""));
		EXPECT_EQ(TextOf(Waves, TEXT("EnemiesText")), TEXT(""));
	}
}
