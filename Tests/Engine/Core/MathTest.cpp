// Scalar maths, vectors, transforms and bounds.

#include <gtest/gtest.h>

#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/Transform.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include <type_traits>

// Runs each row through the double and the float overloads. The inputs are sums of small powers of
// two and therefore exact in both types, which allows plain equality without a tolerance.
TEST(MathTest, RoundingTable)
{
	// RoundTo* rounds halves up; Trunc goes toward zero; Frac stays in [0, 1).
	struct FCase
	{
		double In;
		int32 Floor, Ceil, Round, Trunc;
		double Frac;
	};
	// Halves going up means floor(x + 0.5): -2.5 becomes floor(-2.0) = -2, where std::round would
	// give -3. Frac is x - floor(x), so -2.25 gives -2.25 + 3 = 0.75, not -0.25.
	const FCase Cases[] = {
		{2.5, 2, 3, 3, 2, 0.5},
		{-2.5, -3, -2, -2, -2, 0.5},
		{-2.25, -3, -2, -2, -2, 0.75},
		{-2.75, -3, -2, -3, -2, 0.25},
		{0.5, 0, 1, 1, 0, 0.5},
		{-0.5, -1, 0, 0, 0, 0.5},
		{1.75, 1, 2, 2, 1, 0.75},
		{3.0, 3, 3, 3, 3, 0.0},
		{-3.0, -3, -3, -3, -3, 0.0},
		{0.0, 0, 0, 0, 0, 0.0},
	};
	for (const FCase& C : Cases)
	{
		const float F = float(C.In);
		EXPECT_EQ(FMath::FloorToInt(C.In), C.Floor) << C.In;
		EXPECT_EQ(FMath::FloorToInt(F), C.Floor) << C.In;
		EXPECT_EQ(FMath::CeilToInt(C.In), C.Ceil) << C.In;
		EXPECT_EQ(FMath::CeilToInt(F), C.Ceil) << C.In;
		EXPECT_EQ(FMath::RoundToInt(C.In), C.Round) << C.In;
		EXPECT_EQ(FMath::RoundToInt(F), C.Round) << C.In;
		EXPECT_EQ(FMath::TruncToInt(C.In), C.Trunc) << C.In;
		EXPECT_EQ(FMath::TruncToInt(F), C.Trunc) << C.In;
		EXPECT_EQ(FMath::Floor(C.In), double(C.Floor)) << C.In;
		EXPECT_EQ(FMath::Floor(F), float(C.Floor)) << C.In;
		EXPECT_EQ(FMath::FloorToDouble(C.In), double(C.Floor)) << C.In;
		EXPECT_EQ(FMath::CeilToFloat(F), float(C.Ceil)) << C.In;
		EXPECT_EQ(FMath::RoundToFloat(F), float(C.Round)) << C.In;
		EXPECT_EQ(FMath::TruncToFloat(F), float(C.Trunc)) << C.In;
		EXPECT_EQ(FMath::Frac(C.In), C.Frac) << C.In;
	}
	// The result type follows the argument, so float code isn't silently widened to double.
	static_assert(std::is_same_v<decltype(FMath::Floor(1.5f)), float>);
	static_assert(std::is_same_v<decltype(FMath::Floor(1.5)), double>);
}

TEST(MathTest, FmodKeepsTheSignOfTheDividend)
{
	EXPECT_DOUBLE_EQ(FMath::Fmod(5.5, 2.0), 1.5);
	// -5.5 is -2 * 2.0 with -1.5 left over: the quotient is cut toward zero, so the rest takes the
	// sign of the dividend. The sign of the divisor has no effect.
	EXPECT_DOUBLE_EQ(FMath::Fmod(-5.5, 2.0), -1.5);
	EXPECT_DOUBLE_EQ(FMath::Fmod(5.5, -2.0), 1.5);
	EXPECT_FLOAT_EQ(FMath::Fmod(-7.0f, 3.0f), -1.0f);
	// A zero divisor gives 0, where std::fmod would return NaN.
	EXPECT_EQ(FMath::Fmod(5.0, 0.0), 0.0);
	EXPECT_EQ(FMath::Fmod(5.0f, 0.0f), 0.0f);
}

TEST(MathTest, ComparisonsAcceptMixedTypes)
{
	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	EXPECT_EQ(FMath::Clamp(-1, 0, 3), 0);
	// The int and the doubles meet in their common type; narrowing to int instead would turn the
	// limit 1.5 into 1.
	EXPECT_DOUBLE_EQ(FMath::Clamp(5, 0.0, 1.5), 1.5);
	EXPECT_DOUBLE_EQ(FMath::Max(2, 3.5), 3.5);
	// 2^40 doesn't fit in 32 bits, so the comparison has to happen in int64. Cut to 32 bits it
	// would be 0 and win over 7.
	EXPECT_EQ(FMath::Min(int64(1) << 40, 7), 7);
	static_assert(std::is_same_v<decltype(FMath::Max(1.0f, 2.0)), double>);
	EXPECT_EQ(FMath::Abs(-3), 3);
	EXPECT_EQ(FMath::Sign(-0.5), -1.0);
	EXPECT_EQ(FMath::Sign(0), 0);
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.001, 1e-4));
	// Rounding can push a cosine slightly past 1, for which std::acos returns NaN. The input is
	// treated as 1, so the result is exactly 0, as the zero tolerance demands.
	EXPECT_NEAR(FMath::Acos(1.0000001), 0.0, 0.0);
	EXPECT_FALSE(FMath::IsNaN(FMath::Asin(-1.5)));
	EXPECT_TRUE(FMath::IsPowerOfTwo(64));
	// 96 is 64 + 32, so two bits are set.
	EXPECT_FALSE(FMath::IsPowerOfTwo(96));
	EXPECT_EQ(FMath::DivideAndRoundUp(7, 2), 4);
	EXPECT_EQ(FMath::DivideAndRoundUp(8, 2), 4);
	// Snapping goes to the nearest multiple: 12 / 5 = 2.4 gives 2 * 5 = 10, and 13 / 5 = 2.6 gives
	// 3 * 5 = 15.
	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.0, 5.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(13.0, 5.0), 15.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(-12.0, 5.0), -10.0);
	// A grid size of zero means no snapping, which also avoids a division by zero.
	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.3, 0.0), 12.3);
	// The base comes first: 2^3 = 8.
	EXPECT_DOUBLE_EQ(FMath::LogX(2.0, 8.0), 3.0);
}

TEST(MathTest, AngleHelpers)
{
	struct FCase
	{
		double In, Unwound;
	};
	// Whole turns are added or taken away until the angle lies in [-180, 180]: 540 - 360 = 180 and
	// -725 + 720 = -5. Both ends belong to the range, so 180 and -180 each stay as they are.
	const FCase Cases[] = {{190, -170}, {-190, 170}, {540, 180}, {180, 180}, {-180, -180}, {720.5, 0.5}, {-725, -5}};
	for (const FCase& C : Cases)
	{
		EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(C.In), C.Unwound) << C.In;
		if (FMath::Abs(C.Unwound) < 180.0) // at exactly +-PI rounding may pick either end
		{
			EXPECT_NEAR(FMath::UnwindRadians(FMath::DegreesToRadians(C.In)), FMath::DegreesToRadians(C.Unwound), 1e-12) << C.In;
		}
	}
	// The plain difference 10 - 350 = -340 is unwound to 20, the short way round through 0.
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(350.0, 10.0), 20.0);
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(10.0, 350.0), -20.0);
	// 900 - 0 is two full turns plus 180.
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(0.0, 900.0), 180.0);

	EXPECT_DOUBLE_EQ(FMath::ClampAngle(0.0, -45.0, 45.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(90.0, -45.0, 45.0), 45.0);
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(-100.0, -45.0, 45.0), -45.0);
	// 270 is the same direction as -90, which is 45 away from the lower limit and 135 from the
	// upper one.
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(270.0, -45.0, 45.0), -45.0);
	// An arc across 180: 170 is inside it, 10 is nearer its 160 end than its -160 end.
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(170.0, 160.0, -160.0), 170.0);
	// The distances are 150 to the 160 end and 170 to the -160 end.
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(10.0, 160.0, -160.0), 160.0);
	EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(VN_DOUBLE_PI), 180.0);

	EXPECT_DOUBLE_EQ(FMath::Wrap(370.0, 0.0, 360.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::Wrap(-10.0, 0.0, 360.0), 350.0);
	// The range has a width of 4, so -1 + 4 = 3.
	EXPECT_EQ(FMath::Wrap(-1, 0, 4), 3);
	// An empty range has a single value to offer, and a width of zero couldn't be used to step
	// back into it.
	EXPECT_EQ(FMath::Wrap(7, 5, 5), 5);
}

TEST(MathTest, InterpTo)
{
	// current + distance * clamp(dt * speed, 0, 1); a speed of zero or less jumps to target.
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 5.0), 5.0);
	// 2 + 2 * (0.25 * 1) = 2.5.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(2.0f, 4.0f, 0.25f, 1.0f), 2.5f);
	// dt * speed is 5 here; the clamp to 1 keeps a long frame from overshooting the target.
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 1.0, 5.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 0.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, -1.0), 10.0);
	// Negative time clamps to 0 and leaves the value in place instead of moving it away from the
	// target.
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, -1.0, 5.0), 0.0);
	// A distance this small snaps to the target. The formula alone would cover just a hundredth of
	// it and approach the target without quite landing.
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(5.0, 5.00001, 0.01, 1.0), 5.00001);
	static_assert(std::is_same_v<decltype(FMath::FInterpTo(1.0f, 2.0, 0.1f, 1.0f)), double>);

	// The constant form moves by speed * dt = 2 whatever the distance, in either direction.
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 10.0, 0.1, 20.0), 2.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(10.0, 0.0, 0.1, 20.0), 8.0);
	// The step of 2 is longer than the remaining 1, so it ends on the target.
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(9.0, 10.0, 0.1, 20.0), 10.0);

	EXPECT_TRUE(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 20), 0.25f, 2.0f).Equals(FVector(5, 0, 10), 1e-12));
	EXPECT_EQ(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 20), 0.25f, 0.0f), FVector(10, 0, 20));
	// The step is measured along the line and not per axis: the distance is 50 and the step 5, so
	// a tenth of (30, 40, 0) is covered.
	EXPECT_TRUE(FMath::VInterpConstantTo(FVector::ZeroVector, FVector(30, 40, 0), 1.0f, 5.0f).Equals(FVector(3, 4, 0), 1e-12));
	// A step exactly as long as the distance returns the target itself, hence the exact
	// comparison.
	EXPECT_EQ(FMath::VInterpConstantTo(FVector::ZeroVector, FVector(3, 4, 0), 1.0f, 5.0f), FVector(3, 4, 0));
	EXPECT_TRUE(FMath::Vector2DInterpTo(FVector2D(0, 0), FVector2D(8, -4), 0.5f, 1.0f).Equals(FVector2D(4, -2), 1e-12));

	EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
	EXPECT_TRUE(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 6), 0.5f).Equals(FVector(1, 2, 3), 0.0));
	// With both tangents zero the curve is 3t^2 - 2t^3, which at 0.5 gives 0.75 - 0.25 = 0.5.
	EXPECT_DOUBLE_EQ(FMath::CubicInterp(0.0, 0.0, 1.0, 0.0, 0.5), 0.5);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 2.0, 1.0), 0.5);
}

TEST(MathTest, MappedRanges)
{
	const FVector2D In(0, 10);
	const FVector2D Out(100, 200);
	// The input is first turned into a fraction of its range, 5 / 10 = 0.5, and then applied to
	// the output: 100 + 0.5 * 100 = 150.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 5.0), 150.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 20.0), 200.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, -5.0), 100.0);
	// Without the clamp the fraction is 2, giving 100 + 2 * 100.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(In, Out, 20.0), 300.0);
	// Either range may run downward. Here a fraction of 0.25 leads from 1 toward 0; in the next
	// line (2.5 - 10) / (0 - 10) = 0.75 gives 175.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, FVector2D(1, 0), 2.5), 0.75);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(10, 0), Out, 2.5), 175.0);
	// An empty input range reads as 0 below it and 1 at or above it.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(3, 3), Out, 2.0), 100.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(3, 3), Out, 3.0), 200.0);
}

TEST(MathTest, VectorBasics)
{
	const FVector A(1, 2, 3);
	const FVector B(-2, 0.5, 4);
	EXPECT_EQ(A + B, FVector(-1, 2.5, 7));
	EXPECT_EQ(A - B, FVector(3, 1.5, -1));
	EXPECT_EQ(2.0 * A, A * 2.0);
	// Between two vectors * works per component; | is the dot product and ^ the cross product.
	// Both bind more loosely than == and +, so mixed expressions need parentheses.
	EXPECT_EQ(A * B, FVector(-2, 1, 12));
	EXPECT_EQ(-A, FVector(-1, -2, -3));
	EXPECT_EQ(A / 2.0, FVector(0.5, 1, 1.5));
	// -2 + 1 + 12 = 11.
	EXPECT_DOUBLE_EQ(A | B, 11.0);
	EXPECT_EQ(A ^ B, FVector::CrossProduct(A, B));
	EXPECT_DOUBLE_EQ((A ^ B) | A, 0.0);
	EXPECT_EQ(FVector::XAxisVector ^ FVector::YAxisVector, FVector::ZAxisVector);
	EXPECT_EQ(FVector::YAxisVector ^ FVector::ZAxisVector, FVector::XAxisVector);
	// == and != compare exactly, so even a change of 1e-12 counts. Equals has a default tolerance,
	// which accepts 1e-5.
	EXPECT_NE(A, A + FVector(0, 0, 1e-12));
	EXPECT_TRUE(A.Equals(A + FVector(0, 0, 1e-5)));

	EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size(), 13.0);
	EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size2D(), 5.0);
	// Height is ignored, so the gap of 150 in Z adds nothing to the 3-4-5 triangle.
	EXPECT_DOUBLE_EQ(FVector::Dist2D(FVector(0, 0, 100), FVector(3, 4, -50)), 5.0);
	EXPECT_DOUBLE_EQ(FVector::DistSquared(FVector(1, 1, 1), FVector(2, 3, 4)), 14.0);
	// GetMax keeps signs and finds 3; GetAbsMax drops them and finds 7.
	EXPECT_DOUBLE_EQ(FVector(1, -7, 3).GetMax(), 3.0);
	EXPECT_DOUBLE_EQ(FVector(1, -7, 3).GetAbsMax(), 7.0);
	EXPECT_EQ(FVector(1, -7, 3).GetAbs(), FVector(1, 7, 3));
	EXPECT_EQ(FVector(FVector2D(1, 2), 3), FVector(1, 2, 3));

	FVector C(1, 2, 3);
	C[2] = 9;
	C += FVector(1, 1, 1);
	C *= 2.0;
	// Index 2 is Z: (1, 2, 9) plus one per component is (2, 3, 10), then doubled.
	EXPECT_EQ(C, FVector(4, 6, 20));
}

TEST(MathTest, VectorNormals)
{
	EXPECT_TRUE(FVector(0, 3, 4).GetSafeNormal().Equals(FVector(0, 0.6, 0.8), 1e-15));
	// Too short a vector has no dependable direction, so it gives zero instead of a unit vector.
	// The next line passes a smaller tolerance, and the same vector is accepted.
	EXPECT_EQ(FVector(1e-5, 0, 0).GetSafeNormal(), FVector::ZeroVector);
	EXPECT_TRUE(FVector(1e-5, 0, 0).GetSafeNormal(1e-12).Equals(FVector(1, 0, 0), 1e-12));
	EXPECT_EQ(FVector::ZeroVector.GetSafeNormal(), FVector::ZeroVector);
	// Z is dropped before the length is taken: (3, 4) / 5. A purely vertical vector therefore has
	// no 2D direction and gives zero.
	EXPECT_TRUE(FVector(3, 4, 100).GetSafeNormal2D().Equals(FVector(0.6, 0.8, 0), 1e-15));
	EXPECT_EQ(FVector(0, 0, 5).GetSafeNormal2D(), FVector::ZeroVector);
	EXPECT_TRUE(FVector(0, 0, -2).GetUnsafeNormal().Equals(FVector(0, 0, -1), 0.0));

	FVector Tiny(1e-5, 0, 0);
	// Unlike GetSafeNormal, a failed Normalize leaves the vector unchanged and reports the failure
	// through its result, so callers have to look at it.
	EXPECT_FALSE(Tiny.Normalize());
	EXPECT_EQ(Tiny, FVector(1e-5, 0, 0));
	FVector Long(0, 0, 10);
	EXPECT_TRUE(Long.Normalize());
	EXPECT_TRUE(Long.Equals(FVector(0, 0, 1), 1e-15));
	EXPECT_TRUE(Long.IsNormalized());

	// The length 50 is scaled down to 10, a factor of 0.2 that keeps the direction. Shorter
	// vectors pass through unchanged.
	EXPECT_TRUE(FVector(30, 40, 0).GetClampedToMaxSize(10).Equals(FVector(6, 8, 0), 1e-12));
	EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(10), FVector(3, 4, 0));
	EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(0), FVector::ZeroVector);
	// Each component is clamped to [-2, 2] by itself, so the direction may change, unlike with
	// GetClampedToMaxSize.
	EXPECT_EQ(FVector(5, -20, 1).BoundToCube(2), FVector(2, -2, 1));
	// The part along the normal is (v | n) * n = 4 * (0, 0, 1). VectorPlaneProject takes that part
	// away and keeps (2, 3, 0).
	EXPECT_TRUE(FVector(2, 3, 4).ProjectOnToNormal(FVector::UpVector).Equals(FVector(0, 0, 4), 0.0));
	EXPECT_TRUE(FVector::VectorPlaneProject(FVector(2, 3, 4), FVector::UpVector).Equals(FVector(2, 3, 0), 0.0));
	EXPECT_FALSE(FVector(1, 2, 3).ContainsNaN());
	EXPECT_TRUE(FVector(1, std::nan(""), 3).ContainsNaN());

	EXPECT_TRUE(FVector2D(3, 4).GetSafeNormal().Equals(FVector2D(0.6, 0.8), 1e-15));
	EXPECT_EQ(FVector2D(1e-5, 0).GetSafeNormal(), FVector2D::ZeroVector);
	EXPECT_DOUBLE_EQ(FVector2D::DotProduct(FVector2D(1, 2), FVector2D(3, 4)), 11.0);
	EXPECT_DOUBLE_EQ(FVector2D(3, 4).Size(), 5.0);
	// A positive angle turns X toward Y.
	EXPECT_TRUE(FVector2D(1, 0).GetRotated(90).Equals(FVector2D(0, 1), 1e-15));
	// Halves go up as in RoundToInt, so 2.5 becomes 3 and -2.5 becomes -2.
	EXPECT_EQ(FVector2D(2.5, -2.5).IntPoint(), FIntPoint(3, -2));
}

TEST(MathTest, VectorText)
{
	EXPECT_STREQ(*FVector(1, 2, 3).ToString(), "X=1.000 Y=2.000 Z=3.000");
	// Three decimals are printed, rounded and not cut: 1234.5678 ends in .568.
	EXPECT_STREQ(*FVector(-0.5, 1234.5678, 0).ToString(), "X=-0.500 Y=1234.568 Z=0.000");
	EXPECT_STREQ(*FRotator(10, -20.25, 30).ToString(), "P=10.000 Y=-20.250 R=30.000");
	EXPECT_STREQ(*FVector2D(1.5, 2).ToString(), "X=1.500 Y=2.000");
	EXPECT_STREQ(*FIntPoint(3, -4).ToString(), "X=3 Y=-4");

	FVector V;
	EXPECT_TRUE(V.InitFromString(FString("X=1.5 Y=-2 Z=1e3")));
	EXPECT_EQ(V, FVector(1.5, -2, 1000));
	EXPECT_FALSE(V.InitFromString(FString("X=1 Z=2")));
	// Y was missing, so the parse failed as a whole; X and Z, although present, must not have been
	// written.
	EXPECT_EQ(V, FVector(1.5, -2, 1000));
	// ToString output can be read back, but exactly only for values that three decimals can hold,
	// such as these.
	EXPECT_TRUE(V.InitFromString(FVector(4, 5, 6).ToString()));
	EXPECT_EQ(V, FVector(4, 5, 6));

	FRotator R;
	EXPECT_TRUE(R.InitFromString(FString("P=1 Y=2 R=3")));
	EXPECT_EQ(R, FRotator(1, 2, 3));
	FVector2D V2;
	EXPECT_TRUE(V2.InitFromString(FString("X=7 Y=8")));
	EXPECT_EQ(V2, FVector2D(7, 8));
}

namespace
{
// The origin shows translation alone, and the points with unequal, mixed-sign components expose
// swapped axes or lost signs.
const FVector SamplePoints[] = {FVector(0, 0, 0), FVector(1, 0, 0), FVector(3, -2, 5), FVector(-10, 4, 0.5)};
}

TEST(MathTest, TransformAppliesScaleThenRotationThenTranslation)
{
	const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2));
	// (1, 0, 0) is scaled to (2, 0, 0), turned by the yaw of 90 to (0, 2, 0), then moved to (10,
	// 2, 0). Moving before turning would give a different point.
	EXPECT_TRUE(T.TransformPosition(FVector(1, 0, 0)).Equals(FVector(10, 2, 0), 1e-12));
	// Vectors are directions with a length: they take scale and rotation but no translation.
	EXPECT_TRUE(T.TransformVector(FVector(1, 0, 0)).Equals(FVector(0, 2, 0), 1e-12));
	EXPECT_TRUE(T.TransformPositionNoScale(FVector(1, 0, 0)).Equals(FVector(10, 1, 0), 1e-12));
	EXPECT_TRUE(T.GetUnitAxis(EAxis::X).Equals(FVector(0, 1, 0), 1e-12));
	// The Y axis turns to (-1, 0, 0) and the scale of 2 stretches it.
	EXPECT_TRUE(T.GetScaledAxis(EAxis::Y).Equals(FVector(-2, 0, 0), 1e-12));
	EXPECT_TRUE(T.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
	EXPECT_EQ(FTransform(FVector(1, 2, 3)).GetLocation(), FVector(1, 2, 3));
	EXPECT_TRUE(FTransform::Identity.GetRotation().Equals(FQuat::Identity, 0.0));
	EXPECT_EQ(FTransform::Identity.GetScale3D(), FVector::OneVector);

	// Non-uniform scale: the inverse functions undo the forward ones, and the matrix agrees.
	const FTransform NonUniform(FRotator(20, -35, 60), FVector(5, -6, 7), FVector(1, 2, 4));
	const FMatrix M = NonUniform.ToMatrixWithScale();
	for (const FVector& P : SamplePoints)
	{
		// Undoing has to run backward: translation first, then rotation, then scale. With unequal
		// scales a wrong order shows up at once.
		EXPECT_TRUE(NonUniform.InverseTransformPosition(NonUniform.TransformPosition(P)).Equals(P, 1e-9));
		EXPECT_TRUE(NonUniform.InverseTransformVector(NonUniform.TransformVector(P)).Equals(P, 1e-9));
		EXPECT_TRUE(M.TransformPosition(P).Equals(NonUniform.TransformPosition(P), 1e-9));
		EXPECT_TRUE(M.InverseTransformPosition(M.TransformPosition(P)).Equals(P, 1e-9));
	}
	// Scale, rotation and translation can be read back out of the matrix.
	EXPECT_TRUE(FTransform(M).Equals(NonUniform, 1e-9));

	const FQuat Q = FRotator(10, 20, 30).Quaternion();
	EXPECT_TRUE(NonUniform.InverseTransformRotation(NonUniform.TransformRotation(Q)).Equals(Q, 1e-12));
}

TEST(MathTest, TransformCompositionAndInverse)
{
	const FTransform ParentWorld(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform ChildRelative(FRotator(30, 45, 0), FVector(10, 0, 5), FVector(1, 1, 1));

	// World = Relative * Parent: the child's point goes through its own transform first.
	const FTransform ChildWorld = ChildRelative * ParentWorld;
	// The child's offset (10, 0, 5) is doubled to (20, 0, 10), turned to (0, 20, 10) and moved by
	// 100 along X.
	EXPECT_TRUE(ChildWorld.GetLocation().Equals(FVector(100, 20, 10), 1e-9));
	EXPECT_TRUE(ChildWorld.GetScale3D().Equals(FVector(2, 2, 2), 0.0));
	// The parent turns about Z alone, so the yaws add up, 45 + 90 = 135, and the pitch stays 30.
	EXPECT_TRUE(ChildWorld.Rotator().Equals(FRotator(30, 135, 0), 1e-9));
	for (const FVector& P : SamplePoints)
	{
		EXPECT_TRUE(ChildWorld.TransformPosition(P).Equals(ParentWorld.TransformPosition(ChildRelative.TransformPosition(P)), 1e-9));
	}
	// This undoes the product above: it asks which relative transform, times the parent, gives the
	// child.
	EXPECT_TRUE(ChildWorld.GetRelativeTransform(ParentWorld).Equals(ChildRelative, 1e-9));
	EXPECT_TRUE((ChildWorld.GetRelativeTransform(ParentWorld) * ParentWorld).Equals(ChildWorld, 1e-9));
	// The reverse form takes the same pair with the roles swapped, called on the parent.
	EXPECT_TRUE(ParentWorld.GetRelativeTransformReverse(ChildWorld).Equals(ChildRelative, 1e-9));

	// The combined scale is 2 on each axis and so commutes with the rotation, which lets one
	// scale-rotation-translation transform hold the exact inverse. A rotated non-uniform scale has
	// no such inverse in general.
	const FTransform Inverse = ChildWorld.Inverse();
	EXPECT_TRUE((ChildWorld * Inverse).Equals(FTransform::Identity, 1e-9));
	EXPECT_TRUE((Inverse * ChildWorld).Equals(FTransform::Identity, 1e-9));
	for (const FVector& P : SamplePoints)
	{
		EXPECT_TRUE(Inverse.TransformPosition(ChildWorld.TransformPosition(P)).Equals(P, 1e-9));
		EXPECT_TRUE(Inverse.TransformPosition(P).Equals(ChildWorld.InverseTransformPosition(P), 1e-9));
	}

	// A zero scale axis inverts to zero instead of infinity.
	EXPECT_EQ(FTransform::GetSafeScaleReciprocal(FVector(2, 0, -4)), FVector(0.5, 0, -0.25));
}

TEST(MathTest, MatrixInverseAndDeterminant)
{
	const FMatrix M = FTransform(FRotator(15, 25, 35), FVector(1, 2, 3), FVector(2, 3, 4)).ToMatrixWithScale();
	// The determinant is the change in volume, 2 * 3 * 4 = 24; rotation and translation leave it
	// alone.
	EXPECT_NEAR(M.Determinant(), 24.0, 1e-9);
	EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-12));
	EXPECT_TRUE(M.GetScaleVector().Equals(FVector(2, 3, 4), 1e-12));
	EXPECT_TRUE(M.GetOrigin().Equals(FVector(1, 2, 3), 0.0));

	// Row vectors: A * B applies A first.
	const FMatrix Rotate = FRotationMatrix(FRotator(0, 90, 0));
	const FMatrix Move = FRotationTranslationMatrix(FRotator::ZeroRotator, FVector(5, 0, 0));
	// Turned first, (1, 0, 0) becomes (0, 1, 0) and then moves to (5, 1, 0). In the other order it
	// moves to (6, 0, 0) and turns to (0, 6, 0).
	EXPECT_TRUE((Rotate * Move).TransformPosition(FVector(1, 0, 0)).Equals(FVector(5, 1, 0), 1e-12));
	EXPECT_TRUE((Move * Rotate).TransformPosition(FVector(1, 0, 0)).Equals(FVector(0, 6, 0), 1e-12));

	FMatrix Singular;
	Singular.M[2][2] = 0.0;
	EXPECT_EQ(Singular.Determinant(), 0.0);
	// No inverse exists here, and identity comes back instead of infinities. A caller who must
	// tell this from a true inverse has to test the determinant.
	EXPECT_EQ(Singular.Inverse(), FMatrix::Identity);
}

TEST(MathTest, BoxQueries)
{
	FBox Box;
	EXPECT_FALSE(Box.IsValid);
	// The box was invalid, so the first point sets both corners. Merging it with existing corners
	// would stretch the box to a place nobody added.
	Box += FVector(1, 2, 3);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(1, 2, 3));
	Box += FVector(-1, 4, 0);
	EXPECT_EQ(Box, FBox(FVector(-1, 2, 0), FVector(1, 4, 3)));
	EXPECT_EQ(Box.GetCenter(), FVector(0, 3, 1.5));
	// The extent is half the size: (2, 2, 3) / 2.
	EXPECT_EQ(Box.GetExtent(), FVector(1, 1, 1.5));
	EXPECT_DOUBLE_EQ(Box.GetVolume(), 12.0);

	// IsInside is strict; touching boxes intersect.
	EXPECT_TRUE(Box.IsInside(FVector(0, 3, 1)));
	// The point lies on the face at X = 1.
	EXPECT_FALSE(Box.IsInside(FVector(1, 3, 1)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(1, 3, 1)));
	EXPECT_TRUE(Box.Intersect(FBox(FVector(1, 2, 0), FVector(5, 5, 5))));
	EXPECT_FALSE(Box.Intersect(FBox(FVector(1.001, 2, 0), FVector(5, 5, 5))));
	// The overlap takes the larger minimum and the smaller maximum on each axis.
	EXPECT_EQ(Box.Overlap(FBox(FVector(0, 0, 0), FVector(5, 5, 5))), FBox(FVector(0, 2, 0), FVector(1, 4, 3)));
	// Separate boxes give an invalid result, so check IsValid before using the corners.
	EXPECT_FALSE(Box.Overlap(FBox(FVector(10, 10, 10), FVector(11, 11, 11))).IsValid);
	EXPECT_EQ(Box.GetClosestPointTo(FVector(5, 3, -2)), FVector(1, 3, 0));
	// The closest point (1, 3, 0) comes from clamping each axis, leaving 4^2 + 0 + 2^2 = 20.
	EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToPoint(FVector(5, 3, -2)), 20.0);

	FBox Empty;
	Empty += Box;
	EXPECT_EQ(Empty, Box);
	// The arguments are centre and half size: 1 - 2 = -1 and 1 + 2 = 3.
	EXPECT_EQ(FBox::BuildAABB(FVector(1, 1, 1), FVector(2, 2, 2)), FBox(FVector(-1, -1, -1), FVector(3, 3, 3)));

	// The yaw sends (x, y) to (-y, x), so X spans -1 to 0 and Y spans 0 to 2 before the move by
	// 10. The corners have to be sorted again, as the old minimum is no longer the new one.
	const FBox Turned = FBox(FVector(0, 0, 0), FVector(2, 1, 1)).TransformBy(FTransform(FRotator(0, 90, 0), FVector(10, 0, 0)));
	EXPECT_TRUE(Turned.Min.Equals(FVector(9, 0, 0), 1e-12));
	EXPECT_TRUE(Turned.Max.Equals(FVector(10, 2, 1), 1e-12));
}

TEST(MathTest, BoxSphereBounds)
{
	const FBoxSphereBounds Bounds(FBox(FVector(-1, -2, -2), FVector(1, 2, 2)));
	EXPECT_EQ(Bounds.Origin, FVector::ZeroVector);
	EXPECT_EQ(Bounds.BoxExtent, FVector(1, 2, 2));
	// The sphere reaches the box's corners: sqrt(1 + 4 + 4) = 3.
	EXPECT_DOUBLE_EQ(Bounds.SphereRadius, 3.0);
	EXPECT_EQ(Bounds.GetBox(), FBox(FVector(-1, -2, -2), FVector(1, 2, 2)));

	const FBoxSphereBounds Moved = Bounds.TransformBy(FTransform(FRotator(0, 90, 0), FVector(5, 0, 0), FVector(2, 2, 2)));
	EXPECT_TRUE(Moved.Origin.Equals(FVector(5, 0, 0), 1e-12));
	// Scaling gives (2, 4, 4) and the quarter turn swaps X and Y.
	EXPECT_TRUE(Moved.BoxExtent.Equals(FVector(4, 2, 4), 1e-12));
	EXPECT_NEAR(Moved.SphereRadius, 6.0, 1e-12);

	const FBoxSphereBounds Sum = FBoxSphereBounds(FVector(0, 0, 0), FVector(1, 1, 1), 1.0) +
								 FBoxSphereBounds(FVector(4, 0, 0), FVector(1, 1, 1), 1.0);
	EXPECT_EQ(Sum.Origin, FVector(2, 0, 0));
	EXPECT_EQ(Sum.BoxExtent, FVector(3, 1, 1));
	// From the new centre each old sphere is 2 away and has radius 1, so 3 encloses both. The
	// corners of the joined box lie farther out, at sqrt(11), so the radius isn't taken from them.
	EXPECT_DOUBLE_EQ(Sum.SphereRadius, 3.0);
}
