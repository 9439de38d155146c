/*
 * Loads curve tables and single curves from the test content folder and checks what they evaluate
 * to, how rows are looked up and how malformed assets are reported. Every test runs inside a world
 * made by the fixture, which must exist first because it points content at that folder. Assets
 * that should load go through one helper that records a failure and still returns the pointer, so
 * each test asserts on it before use. The malformed ones call the loader directly, since there a
 * null result is the expected one.
 */
#include "Content/ContentLoader.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveLinearColor.h"
#include "Engine/CurveTable.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	template <typename T>
	T* LoadCurveAsset(const TCHAR* Path)
	{
		FString Error;
		// Cast also gives null when the asset loaded but is of another type, so Error can be empty
		// in the message below.
		T* Asset = Cast<T>(Content::LoadAsset(FString(Path), FString(), Error));
		// EXPECT rather than ASSERT: gtest's fatal checks return without a value, which a function
		// returning T* cannot do.
		EXPECT_NE(Asset, nullptr) << Error;
		return Asset;
	}

	class CurveTest : public ::testing::Test
	{
	protected:
		FTestWorld World; // makes the engine and points content at the test folder
	};

	TEST_F(CurveTest, TableRowsEvaluateByTheirModesAndHoldTheirEnds)
	{
		UCurveTable* Table = LoadCurveAsset<UCurveTable>(TEXT("/Game/UI/CT_Steps"));
		ASSERT_NE(Table, nullptr);
		// The six are Ramp, Steps, Smooth, Mixed, Empty and Preset.
		EXPECT_EQ(Table->GetNumRows(), 6) << "comment keys are not rows";
		struct FCase
		{
			const TCHAR* Row;
			float Time;
			float Expected;
		};
		// The Steps cases pin down which side a key belongs to: at 0.299 the earlier value 2 still
		// holds, and at exactly 0.3 the new value 1 applies.
		for (const FCase& Case : {
				 FCase{TEXT("Ramp"), 0.25f, 2.5f},
				 FCase{TEXT("Ramp"), -1.0f, 0.0f},  // before the first key: its value
				 FCase{TEXT("Ramp"), 3.0f, 10.0f},  // after the last: its value
				 FCase{TEXT("Steps"), 0.0f, 2.0f},
				 FCase{TEXT("Steps"), 0.299f, 2.0f},
				 FCase{TEXT("Steps"), 0.3f, 1.0f},
				 FCase{TEXT("Steps"), 1.0f, 0.0f},
				 FCase{TEXT("Smooth"), 1.0f, 1.0f},
				 FCase{TEXT("Smooth"), 0.5f, 0.5f},  // flat ends, zero slope at the peak: symmetric
				 FCase{TEXT("Mixed"), 0.5f, 0.0f},   // its first key steps
				 FCase{TEXT("Mixed"), 1.5f, 2.0f},   // its second is linear
			 })
		{
			const FRealCurve* Curve = Table->FindCurve(FName(Case.Row), FString());
			ASSERT_NE(Curve, nullptr) << Case.Row;
			EXPECT_NEAR(Curve->Eval(Case.Time), Case.Expected, 1e-5f) << Case.Row << " at " << Case.Time;
		}
		// A curve without keys gives the caller's default, unless it has one of its own.
		EXPECT_EQ(Table->FindCurve(TEXT("Empty"), FString())->Eval(0.5f, 0.0f), 0.0f);
		EXPECT_EQ(Table->FindCurve(TEXT("Empty"), FString())->Eval(0.5f, 3.0f), 3.0f);
		EXPECT_EQ(Table->FindCurve(TEXT("Preset"), FString())->Eval(0.5f, 3.0f), 7.0f);
	}

	TEST_F(CurveTest, RowsAreFoundByNameIgnoringCase)
	{
		UCurveTable* Table = LoadCurveAsset<UCurveTable>(TEXT("/Game/UI/CT_Steps"));
		ASSERT_NE(Table, nullptr);
		// Compares addresses, so both spellings must reach the same curve, not two equal ones.
		EXPECT_EQ(Table->FindCurve(TEXT("steps"), FString()), Table->FindCurve(TEXT("Steps"), FString()));
		EXPECT_EQ(Table->FindCurve(TEXT("Sounds"), FString(), false), nullptr);
	}

	TEST_F(CurveTest, FloatAndColourCurvesLoadFromTheirOwnForms)
	{
		UCurveFloat* Speed = LoadCurveAsset<UCurveFloat>(TEXT("/Game/UI/C_Speed"));
		UCurveLinearColor* Fade = LoadCurveAsset<UCurveLinearColor>(TEXT("/Game/UI/C_Fade"));
		ASSERT_NE(Speed, nullptr);
		ASSERT_NE(Fade, nullptr);
		EXPECT_FLOAT_EQ(Speed->GetFloatValue(1.0f), 2.0f);
		EXPECT_FLOAT_EQ(Speed->GetFloatValue(5.0f), 3.0f);
		const FLinearColor Mid = Fade->GetUnadjustedLinearColorValue(0.25f);
		// Three different values at one time would expose swapped channels.
		EXPECT_FLOAT_EQ(Mid.R, 0.25f);
		EXPECT_FLOAT_EQ(Mid.G, 0.5f);
		EXPECT_FLOAT_EQ(Mid.B, 0.75f);
		EXPECT_FLOAT_EQ(Mid.A, 1.0f) << "a channel without keys: opaque";
	}

	TEST_F(CurveTest, MalformedCurvesFailTheLoadNamingThePlace)
	{
		for (const auto& [Asset, Place] : {std::pair{TEXT("/Game/UI/Bad/CT_BadKey"), TEXT("Rows.Broken.Keys[1]")},
				 std::pair{TEXT("/Game/UI/Bad/CT_BadInterp"), TEXT("Rows.Steps.Interp")}})
		{
			// Declared inside the loop so that the first asset's message cannot satisfy the second
			// check.
			FString Error;
			EXPECT_EQ(Content::LoadAsset(Asset, FString(), Error), nullptr);
			EXPECT_TRUE(Error.Contains(Place)) << *Error;
		}
	}
}
