/*
 * Implements angle wrapping, frame-by-frame interpolation, range mapping and random helpers. The
 * InterpTo functions cover a share of the remaining distance and so slow down near the target,
 * while the constant ones take a bounded step; a caller feeds each result back in as Current. The
 * random helpers all draw from FRandomSource::Get() through Rand, so they advance one sequence,
 * and seeding through RandInit affects them all.
 */
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Box.h"
#include "Math/RandomSource.h"

// ---- Angles -----------------------------------------------------------------------------------

double FMath::UnwindDegrees(double A)
{
	// Fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
	// 190 becomes -170. Both 180 and -180 stay as they are.
	A = Fmod(A, 360.0);
	if (A > 180.0)
	{
		A -= 360.0;
	}
	else if (A < -180.0)
	{
		A += 360.0;
	}
	return A;
}

double FMath::UnwindRadians(double A)
{
	A = Fmod(A, VN_DOUBLE_TWO_PI);
	if (A > VN_DOUBLE_PI)
	{
		A -= VN_DOUBLE_TWO_PI;
	}
	else if (A < -VN_DOUBLE_PI)
	{
		A += VN_DOUBLE_TWO_PI;
	}
	return A;
}

double FMath::ClampAngle(double AngleDegrees, double MinAngleDegrees, double MaxAngleDegrees)
{
	// The range is the arc going up from the minimum to the maximum, so it may cross zero. From
	// 350 to 10 the half-width is 10 and the centre 0, and an angle of 30 is clamped to 10.
	const double MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5;
	const double RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	// The signed offset is taken the short way round, so an angle outside the arc goes to the
	// nearer end.
	const double DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);
	if (DeltaFromCenter > MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter + MaxDelta);
	}
	if (DeltaFromCenter < -MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRotator::NormalizeAxis(AngleDegrees);
}

// ---- Interpolation ----------------------------------------------------------------------------

namespace
{
	// Moves toward Target by the frame's share of the remaining distance; snaps when close or
	// when the speed is not positive. One body for 3D and 2D vectors.
	template <typename TVec>
	TVec VectorInterpTo(const TVec& Current, const TVec& Target, float DeltaTime, float InterpSpeed)
	{
		if (InterpSpeed <= 0.0f)
		{
			return Target;
		}
		const TVec Dist = Target - Current;
		// The threshold is compared with the squared distance.
		if (Dist.SizeSquared() < VN_KINDA_SMALL_NUMBER)
		{
			return Target;
		}
		// The share is capped at 1, so a long frame lands on Target instead of passing it. Speed 5
		// with a frame of 0.1 covers half the distance.
		return Current + Dist * FMath::Clamp(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
	}

	// Moves toward Target by at most InterpSpeed * DeltaTime.
	template <typename TVec>
	TVec VectorInterpConstantTo(const TVec& Current, const TVec& Target, float DeltaTime, float InterpSpeed)
	{
		const TVec Delta = Target - Current;
		const double DeltaM = Delta.Size();
		const double MaxStep = double(InterpSpeed) * DeltaTime;
		// Dividing is fine here because a distance above a positive step cannot be zero. Unlike
		// VectorInterpTo, a speed of zero stays at Current instead of snapping.
		if (DeltaM > MaxStep)
		{
			return MaxStep > 0.0 ? Current + Delta / DeltaM * MaxStep : Current;
		}
		return Target;
	}
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	return VectorInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	return VectorInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	return VectorInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	return VectorInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	// Tested before the speed, so a frame of zero length does not move even when the speed would
	// snap to Target.
	if (DeltaTime == 0.0f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	// Normalizing the difference picks the short way round: yaw from 170 to -170 differs by 20,
	// not -340.
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * Clamp(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
	return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.0f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	// Each axis is limited to this step on its own, so one axis can arrive before another.
	const double Step = double(InterpSpeed) * DeltaTime;
	const FRotator Delta = (Target - Current).GetNormalized();
	FRotator Result = Current;
	Result.Pitch += Clamp(Delta.Pitch, -Step, Step);
	Result.Yaw += Clamp(Delta.Yaw, -Step, Step);
	Result.Roll += Clamp(Delta.Roll, -Step, Step);
	return Result.GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.0f || Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, Clamp(double(DeltaTime) * InterpSpeed, 0.0, 1.0));
}

// ---- Ranges -----------------------------------------------------------------------------------

double FMath::GetRangePct(const FVector2D& Range, double Value)
{
	return GetRangePct(Range.X, Range.Y, Value);
}

double FMath::GetRangeValue(const FVector2D& Range, double Pct)
{
	return Lerp(Range.X, Range.Y, Pct);
}

double FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
	// Clamping the fraction holds the result within the output range. Mapping 15 from 0..10 to
	// 0..100 gives 100 here and 150 in the unclamped version.
	const double ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.0, 1.0);
	return GetRangeValue(OutputRange, ClampedPct);
}

double FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

// ---- Random -----------------------------------------------------------------------------------

int32 FMath::Rand()
{
	return FRandomSource::Get().Rand();
}

void FMath::RandInit(int32 Seed)
{
	// A negative seed wraps to a large unsigned value, so it is still a usable, repeatable seed.
	FRandomSource::Get().Seed(uint32(Seed));
}

void FMath::SRandInit(int32 Seed)
{
	RandInit(Seed);
}

float FMath::SRand()
{
	// Shares its sequence with FRand; there is no separate seeded stream.
	return FRand();
}

float FMath::FRand()
{
	// 15 bits over 32768 is exact in a float and never reaches 1.
	return float(Rand()) / 32768.0f;
}

float FMath::FRandRange(float InMin, float InMax)
{
	return InMin + (InMax - InMin) * FRand();
}

double FMath::FRandRange(double InMin, double InMax)
{
	return InMin + (InMax - InMin) * double(FRand());
}

int32 FMath::RandHelper(int32 A)
{
	// Gives 0 to A - 1, and 0 when A is not positive.
	return A > 0 ? Min(TruncToInt(double(FRand()) * A), A - 1) : 0;
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// Both ends are included: 1 to 6 gives a range of 6, hence 1 plus 0 to 5. A Max below Min
	// returns Min. The difference plus one must fit in int32.
	const int32 Range = (Max - Min) + 1;
	return Min + RandHelper(Range);
}

bool FMath::RandBool()
{
	return RandRange(0, 1) == 1;
}

FVector FMath::VRand()
{
	FVector Result;
	double LengthSquared;
	do
	{
		// Points in the cube, kept when inside the unit ball, so directions come out uniform.
		Result.X = FRand() * 2.0 - 1.0;
		Result.Y = FRand() * 2.0 - 1.0;
		Result.Z = FRand() * 2.0 - 1.0;
		LengthSquared = Result.SizeSquared();
	} while (LengthSquared > 1.0 || LengthSquared < VN_KINDA_SMALL_NUMBER);
	// The lower bound in the loop keeps this division away from zero.
	return Result * (1.0 / Sqrt(LengthSquared));
}

FVector2D FMath::RandPointInCircle(float CircleRadius)
{
	FVector2D Point;
	// Draws in the square and rejects points outside the unit circle, which spreads them evenly
	// over the disc, not only along its edge. Scaling by the radius afterwards keeps that spread.
	do
	{
		Point.X = FRand() * 2.0 - 1.0;
		Point.Y = FRand() * 2.0 - 1.0;
	} while (Point.SizeSquared() > 1.0);
	return Point * double(CircleRadius);
}

FVector FMath::RandPointInBox(const FBox& Box)
{
	FVector Result;
	// The axes are drawn in a fixed order, so changing it would give different points for the same
	// seed.
	Result.X = FRandRange(Box.Min.X, Box.Max.X);
	Result.Y = FRandRange(Box.Min.Y, Box.Max.Y);
	Result.Z = FRandRange(Box.Min.Z, Box.Max.Z);
	return Result;
}
