// The random source must replay the classic 15-bit generator exactly (saved games and
// replays depend on it), and tests must be able to force exact draws.

#include <gtest/gtest.h>

#include "Math/Box.h"
#include "Math/RandomSource.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

// Every test starts from the start-up state and leaves it behind for the next suite.
class RandomTest : public ::testing::Test
{
protected:
	void SetUp() override { Reset(); }
	void TearDown() override { Reset(); }
	static void Reset()
	{
		FRandomSource::Get().ClearQueue();
		FRandomSource::Get().Seed(FRandomSource::DefaultSeed);
	}
	static FRandomSource& Source() { return FRandomSource::Get(); }
};

TEST_F(RandomTest, SeedOneGivesTheClassicSequence)
{
	const int32 Expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
	for (int32 Value : Expected)
	{
		EXPECT_EQ(Source().Rand(), Value);
	}
	// Reseeding replays; FMath draws from the same source.
	FMath::RandInit(1);
	EXPECT_EQ(FMath::Rand(), 41);
	EXPECT_EQ(FMath::Rand(), 18467);
	Source().Seed(12345);
	const int32 First = FMath::Rand();
	FMath::SRandInit(12345);
	EXPECT_EQ(FMath::Rand(), First);
}

TEST_F(RandomTest, ValuesStayInFifteenBits)
{
	Source().Seed(0xDEADBEEF);
	for (int32 I = 0; I < 10000; ++I)
	{
		const int32 Value = FMath::Rand();
		ASSERT_GE(Value, 0);
		ASSERT_LE(Value, FRandomSource::MaxValue);
		const float F = FMath::FRand();
		ASSERT_GE(F, 0.0f);
		ASSERT_LT(F, 1.0f);
	}
}

TEST_F(RandomTest, QueuedValuesComeFirstWithoutAdvancingTheGenerator)
{
	Source().Queue({0, 32767});
	Source().Queue(TArray<int32>{7});
	Source().Queue(5);
	EXPECT_EQ(Source().NumQueued(), 4);
	EXPECT_EQ(FMath::Rand(), 0);
	EXPECT_EQ(FMath::Rand(), 32767);
	EXPECT_EQ(FMath::Rand(), 7);
	EXPECT_EQ(FMath::Rand(), 5);
	EXPECT_EQ(FMath::Rand(), 41);

	Source().Queue({100, 200});
	Source().ClearQueue();
	EXPECT_EQ(Source().NumQueued(), 0);
	EXPECT_EQ(FMath::Rand(), 18467);

	// Reseeding keeps what is queued.
	Source().Queue(9);
	Source().Seed(1);
	EXPECT_EQ(FMath::Rand(), 9);
	EXPECT_EQ(FMath::Rand(), 41);
}

using RandomDeathTest = RandomTest;

TEST_F(RandomDeathTest, QueueRejectsValuesOutsideTheRange)
{
	EXPECT_DEATH(Source().Queue(32768), "");
	EXPECT_DEATH(Source().Queue({-1}), "");
}

TEST_F(RandomTest, DerivedDrawsFromExactValues)
{
	struct FCase
	{
		int32 Min, Max, Draw, Expected;
	};
	// RandRange is inclusive of both ends across the whole 0 .. 32767 draw.
	const FCase Cases[] = {
		{3, 7, 0, 3},
		{3, 7, 32767, 7},
		{3, 7, 16384, 5},
		{-5, 5, 0, -5},
		{-5, 5, 32767, 5},
		{4, 4, 32767, 4},
		{0, 32767, 32767, 32767},
		{0, 32767, 1, 1},
		{0, 1, 16383, 0},
		{0, 1, 16384, 1},
	};
	for (const FCase& C : Cases)
	{
		Source().Queue(C.Draw);
		EXPECT_EQ(FMath::RandRange(C.Min, C.Max), C.Expected) << C.Min << ".." << C.Max << " with " << C.Draw;
	}

	// An empty range gives its minimum and draws nothing.
	Source().Queue(123);
	EXPECT_EQ(FMath::RandRange(10, 2), 10);
	EXPECT_EQ(Source().NumQueued(), 1);
	Source().ClearQueue();

	Source().Queue({0, 16384, 32767});
	EXPECT_EQ(FMath::FRand(), 0.0f);
	EXPECT_EQ(FMath::FRand(), 0.5f);
	EXPECT_EQ(FMath::FRand(), 32767.0f / 32768.0f);

	Source().Queue({16384, 8192, 16383, 16384});
	EXPECT_DOUBLE_EQ(FMath::FRandRange(10.0, 20.0), 15.0);
	EXPECT_FLOAT_EQ(FMath::FRandRange(-4.0f, 4.0f), -2.0f);
	EXPECT_FALSE(FMath::RandBool());
	EXPECT_TRUE(FMath::RandBool());
	EXPECT_EQ(Source().NumQueued(), 0);
}

TEST_F(RandomTest, RejectionSamplingDrawsUntilInside)
{
	// The first triple is the cube's corner (outside the ball) and is thrown away; the second
	// is (0.5, 0, 0), which normalises to +X.
	Source().Queue({32767, 32767, 32767, 24576, 16384, 16384});
	EXPECT_TRUE(FMath::VRand().Equals(FVector(1, 0, 0), 1e-12));
	EXPECT_EQ(Source().NumQueued(), 0);
	EXPECT_EQ(FMath::Rand(), 41);

	Source().Queue({0, 0, 24576, 16384});
	EXPECT_TRUE(FMath::RandPointInCircle(4.0f).Equals(FVector2D(2, 0), 1e-12));
	EXPECT_EQ(Source().NumQueued(), 0);

	Source().Queue({0, 16384, 32767});
	const FVector InBox = FMath::RandPointInBox(FBox(FVector(0, 0, 0), FVector(2, 4, 8)));
	EXPECT_TRUE(InBox.Equals(FVector(0, 2, 8.0 * 32767 / 32768), 1e-12));

	for (int32 I = 0; I < 200; ++I)
	{
		ASSERT_NEAR(FMath::VRand().Size(), 1.0, 1e-12);
		ASSERT_LE(FMath::RandPointInCircle(3.0f).Size(), 3.0 + 1e-12);
	}
}
