#pragma once

// FMath: the engine's scalar maths, angle helpers, interpolation and the random functions.
// Everything random draws from the one process-wide FRandomSource (Math/RandomSource.h), so a
// seeded run of the game repeats exactly.

#include "CoreTypes.h"

#include <cmath>
#include <type_traits>

struct FVector;
struct FVector2D;
struct FRotator;
struct FQuat;
struct FBox;

#define VN_PI (3.1415926535897932f)
#define VN_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define VN_TWO_PI (6.28318530717958647692f)
#define VN_DOUBLE_TWO_PI (6.28318530717958647692528676655900576839433879)
#define VN_HALF_PI (1.57079632679489661923f)
#define VN_DOUBLE_HALF_PI (1.57079632679489661923132169163975144)
#define VN_INV_PI (0.31830988618f)
#define VN_DOUBLE_INV_PI (0.31830988618379067154)
#define VN_SMALL_NUMBER (1.e-8f)
#define VN_KINDA_SMALL_NUMBER (1.e-4f)
#define VN_DOUBLE_SMALL_NUMBER (1.e-8)
#define VN_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define VN_BIG_NUMBER (3.4e+38f)
#define VN_EULERS_NUMBER (2.71828182845904523536f)
#define VN_DELTA (0.00001f)
#define VN_THRESH_VECTOR_NORMALIZED (0.01f)
#define VN_THRESH_QUAT_NORMALIZED (0.01f)
#define VN_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define VN_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define VN_THRESH_POINT_ON_PLANE (0.10f)

// Short names older game code uses.
#define PI VN_PI
#define HALF_PI VN_HALF_PI
#define TWO_PI VN_TWO_PI
#define SMALL_NUMBER VN_SMALL_NUMBER
#define KINDA_SMALL_NUMBER VN_KINDA_SMALL_NUMBER
#define BIG_NUMBER VN_BIG_NUMBER

namespace EAxis
{
enum Type
{
	None,
	X,
	Y,
	Z
};
}

// True for two arithmetic types that differ: Min, Max and Clamp then work in their common type,
// so FMath::Max(0, SomeDouble) or FMath::Clamp(Alpha, 0.f, 1.0) compile as written.
template <class... Ts>
concept TMixedArithmetic = (std::is_arithmetic_v<Ts> && ...) && !(std::is_same_v<Ts, std::common_type_t<Ts...>> && ...);

struct FMath
{
	// ---- Comparisons ------------------------------------------------------------------------

	template <class T>
	static constexpr T Min(const T A, const T B)
	{
		return (A <= B) ? A : B;
	}
	template <class T, class U>
		requires TMixedArithmetic<T, U>
	static constexpr std::common_type_t<T, U> Min(const T A, const U B)
	{
		using R = std::common_type_t<T, U>;
		return Min<R>(R(A), R(B));
	}
	template <class T>
	static constexpr T Max(const T A, const T B)
	{
		return (A >= B) ? A : B;
	}
	template <class T, class U>
		requires TMixedArithmetic<T, U>
	static constexpr std::common_type_t<T, U> Max(const T A, const U B)
	{
		using R = std::common_type_t<T, U>;
		return Max<R>(R(A), R(B));
	}
	template <class T>
	static constexpr T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}
	template <class T>
	static constexpr T Max3(const T A, const T B, const T C)
	{
		return Max(Max(A, B), C);
	}
	template <class T>
	static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
	}
	template <class T, class U, class V>
		requires TMixedArithmetic<T, U, V>
	static constexpr std::common_type_t<T, U, V> Clamp(const T X, const U MinValue, const V MaxValue)
	{
		using R = std::common_type_t<T, U, V>;
		return Clamp<R>(R(X), R(MinValue), R(MaxValue));
	}
	template <class T>
	static constexpr T Abs(const T A)
	{
		if constexpr (std::is_unsigned_v<T>)
		{
			return A;
		}
		else
		{
			return (A < T(0)) ? -A : A;
		}
	}
	// -1, 0 or 1.
	template <class T>
	static constexpr T Sign(const T A)
	{
		return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0));
	}
	template <class T>
	static constexpr T Square(const T A)
	{
		return A * A;
	}
	template <class T>
	static constexpr T Cube(const T A)
	{
		return A * A * A;
	}
	// Test >= Min and Test < Max.
	template <class T, class U>
	static constexpr bool IsWithin(const T& Test, const U& MinValue, const U& MaxValue)
	{
		return Test >= MinValue && Test < MaxValue;
	}
	template <class T, class U>
	static constexpr bool IsWithinInclusive(const T& Test, const U& MinValue, const U& MaxValue)
	{
		return Test >= MinValue && Test <= MaxValue;
	}

	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }

	static bool IsNearlyEqual(float A, float B, float Tolerance = VN_SMALL_NUMBER) { return Abs(A - B) <= Tolerance; }
	static bool IsNearlyEqual(double A, double B, double Tolerance = VN_DOUBLE_SMALL_NUMBER) { return Abs(A - B) <= Tolerance; }
	static bool IsNearlyZero(float Value, float Tolerance = VN_SMALL_NUMBER) { return Abs(Value) <= Tolerance; }
	static bool IsNearlyZero(double Value, double Tolerance = VN_DOUBLE_SMALL_NUMBER) { return Abs(Value) <= Tolerance; }

	// Zero counts as a power of two, as the engine has always had it.
	template <class T>
	static constexpr bool IsPowerOfTwo(T Value)
	{
		return (Value & (Value - 1)) == T(0);
	}

	// ---- Elementary functions ---------------------------------------------------------------

	static float Sqrt(float V) { return std::sqrt(V); }
	static double Sqrt(double V) { return std::sqrt(V); }
	static float InvSqrt(float V) { return 1.0f / std::sqrt(V); }
	static double InvSqrt(double V) { return 1.0 / std::sqrt(V); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Exp(float V) { return std::exp(V); }
	static double Exp(double V) { return std::exp(V); }
	static float Exp2(float V) { return std::exp2(V); }
	static double Exp2(double V) { return std::exp2(V); }
	static float Loge(float V) { return std::log(V); }
	static double Loge(double V) { return std::log(V); }
	static float Log2(float V) { return std::log2(V); }
	static double Log2(double V) { return std::log2(V); }
	static float LogX(float Base, float V) { return Loge(V) / Loge(Base); }
	static double LogX(double Base, double V) { return Loge(V) / Loge(Base); }

	static float Sin(float V) { return std::sin(V); }
	static double Sin(double V) { return std::sin(V); }
	static float Cos(float V) { return std::cos(V); }
	static double Cos(double V) { return std::cos(V); }
	static float Tan(float V) { return std::tan(V); }
	static double Tan(double V) { return std::tan(V); }
	// Asin and Acos clamp their input to [-1, 1], so rounding just past 1 gives no NaN.
	static float Asin(float V) { return std::asin(Clamp(V, -1.0f, 1.0f)); }
	static double Asin(double V) { return std::asin(Clamp(V, -1.0, 1.0)); }
	static float Acos(float V) { return std::acos(Clamp(V, -1.0f, 1.0f)); }
	static double Acos(double V) { return std::acos(Clamp(V, -1.0, 1.0)); }
	static float Atan(float V) { return std::atan(V); }
	static double Atan(double V) { return std::atan(V); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}
	static void SinCos(double* ScalarSin, double* ScalarCos, double Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}

	// Remainder with the sign of X; a divisor of (nearly) zero gives 0 rather than NaN.
	static float Fmod(float X, float Y) { return (Abs(Y) <= 1.e-8f) ? 0.0f : std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return (Abs(Y) <= 1.e-8) ? 0.0 : std::fmod(X, Y); }

	// ---- Rounding ---------------------------------------------------------------------------
	// RoundTo* rounds halves up (floor(x + 0.5)): 2.5 -> 3, -2.5 -> -2.

	static float Floor(float V) { return std::floor(V); }
	static double Floor(double V) { return std::floor(V); }
	static int32 FloorToInt(float V) { return int32(std::floor(V)); }
	static int32 FloorToInt(double V) { return int32(std::floor(V)); }
	static int64 FloorToInt64(double V) { return int64(std::floor(V)); }
	static float FloorToFloat(float V) { return std::floor(V); }
	static double FloorToFloat(double V) { return std::floor(V); }
	static double FloorToDouble(double V) { return std::floor(V); }
	static int32 CeilToInt(float V) { return int32(std::ceil(V)); }
	static int32 CeilToInt(double V) { return int32(std::ceil(V)); }
	static int64 CeilToInt64(double V) { return int64(std::ceil(V)); }
	static float CeilToFloat(float V) { return std::ceil(V); }
	static double CeilToFloat(double V) { return std::ceil(V); }
	static double CeilToDouble(double V) { return std::ceil(V); }
	static int32 RoundToInt(float V) { return FloorToInt(V + 0.5f); }
	static int32 RoundToInt(double V) { return FloorToInt(V + 0.5); }
	static int64 RoundToInt64(double V) { return FloorToInt64(V + 0.5); }
	static float RoundToFloat(float V) { return std::floor(V + 0.5f); }
	static double RoundToFloat(double V) { return std::floor(V + 0.5); }
	static double RoundToDouble(double V) { return std::floor(V + 0.5); }
	static int32 TruncToInt(float V) { return int32(V); }
	static int32 TruncToInt(double V) { return int32(V); }
	static int64 TruncToInt64(double V) { return int64(V); }
	static float TruncToFloat(float V) { return std::trunc(V); }
	static double TruncToFloat(double V) { return std::trunc(V); }
	static double TruncToDouble(double V) { return std::trunc(V); }
	// V - Floor(V): always in [0, 1), also for negative V.
	static float Frac(float V) { return V - std::floor(V); }
	static double Frac(double V) { return V - std::floor(V); }
	// V - Trunc(V): keeps the sign of V.
	static float Fractional(float V) { return V - std::trunc(V); }
	static double Fractional(double V) { return V - std::trunc(V); }

	template <class T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor)
	{
		return (Dividend + Divisor - 1) / Divisor;
	}
	template <class T>
	static constexpr T DivideAndRoundDown(T Dividend, T Divisor)
	{
		return Dividend / Divisor;
	}
	// Nearest multiple of Grid (halves up); a zero grid leaves the value as it is.
	static float GridSnap(float Location, float Grid)
	{
		return (Grid == 0.0f) ? Location : std::floor((Location + 0.5f * Grid) / Grid) * Grid;
	}
	static double GridSnap(double Location, double Grid)
	{
		return (Grid == 0.0) ? Location : std::floor((Location + 0.5 * Grid) / Grid) * Grid;
	}

	// ---- Angles -----------------------------------------------------------------------------

	template <class T>
	static constexpr auto RadiansToDegrees(const T& RadVal)
	{
		return RadVal * (180.0 / VN_DOUBLE_PI);
	}
	static constexpr float RadiansToDegrees(float RadVal) { return RadVal * (180.0f / VN_PI); }
	template <class T>
	static constexpr auto DegreesToRadians(const T& DegVal)
	{
		return DegVal * (VN_DOUBLE_PI / 180.0);
	}
	static constexpr float DegreesToRadians(float DegVal) { return DegVal * (VN_PI / 180.0f); }

	// Into [-180, 180] / [-PI, PI].
	static double UnwindDegrees(double A);
	static float UnwindDegrees(float A) { return float(UnwindDegrees(double(A))); }
	static double UnwindRadians(double A);
	static float UnwindRadians(float A) { return float(UnwindRadians(double(A))); }
	// Clamps an angle to the arc from MinAngle to MaxAngle (degrees, going the short way past
	// either end to the nearer one); the result is in (-180, 180].
	static double ClampAngle(double AngleDegrees, double MinAngleDegrees, double MaxAngleDegrees);
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
	{
		return float(ClampAngle(double(AngleDegrees), double(MinAngleDegrees), double(MaxAngleDegrees)));
	}
	// Signed shortest turn from A1 to A2, in [-180, 180].
	static double FindDeltaAngleDegrees(double A1, double A2) { return UnwindDegrees(A2 - A1); }
	static float FindDeltaAngleDegrees(float A1, float A2) { return UnwindDegrees(A2 - A1); }
	static double FindDeltaAngleRadians(double A1, double A2) { return UnwindRadians(A2 - A1); }
	static float FindDeltaAngleRadians(float A1, float A2) { return UnwindRadians(A2 - A1); }

	// Wraps X into [Min, Max]; an empty range gives Max.
	template <class T>
	static T Wrap(const T X, const T MinValue, const T MaxValue)
	{
		const T Size = MaxValue - MinValue;
		if (Size == T(0))
		{
			return MaxValue;
		}
		if constexpr (std::is_floating_point_v<T>)
		{
			if (!std::isfinite(X))
			{
				return X;
			}
		}
		T EndVal = X;
		while (EndVal < MinValue)
		{
			EndVal += Size;
		}
		while (EndVal > MaxValue)
		{
			EndVal -= Size;
		}
		return EndVal;
	}

	// ---- Interpolation ----------------------------------------------------------------------

	template <class T, class U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return T(A + Alpha * (B - A));
	}
	// Rotators blend the short way round (defined in Rotator.h); quaternions slerp (Quat.h).
	template <class U>
	static FRotator Lerp(const FRotator& A, const FRotator& B, const U& Alpha);
	template <class U>
	static FQuat Lerp(const FQuat& A, const FQuat& B, const U& Alpha);

	// Hermite curve through P0 (tangent T0) at A = 0 and P1 (tangent T1) at A = 1.
	template <class T, class U>
	static T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, const U& A)
	{
		const U A2 = A * A;
		const U A3 = A2 * A;
		return T((((2 * A3) - (3 * A2) + 1) * P0) + ((A3 - (2 * A2) + A) * T0) + ((A3 - A2) * T1) + (((-2 * A3) + (3 * A2)) * P1));
	}
	// 0 below A, 1 from B on, a smooth S-curve in between.
	template <class T>
	static T SmoothStep(T A, T B, T X)
	{
		if (X < A)
		{
			return T(0);
		}
		if (X >= B)
		{
			return T(1);
		}
		const T Fraction = (X - A) / (B - A);
		return Fraction * Fraction * (T(3) - T(2) * Fraction);
	}

	// Moves Current toward Target by the fraction DeltaTime * InterpSpeed of the remaining
	// distance (at most all of it). A speed of zero or less jumps straight to Target.
	template <class T1, class T2, class T3, class T4>
	static auto FInterpTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
	{
		using R = std::common_type_t<T1, T2, T3, T4>;
		if (InterpSpeed <= 0)
		{
			return R(Target);
		}
		const R Dist = R(Target) - R(Current);
		if (Square(Dist) < VN_SMALL_NUMBER)
		{
			return R(Target);
		}
		return R(Current) + Dist * Clamp<R>(R(DeltaTime) * R(InterpSpeed), R(0), R(1));
	}
	// Moves Current toward Target by at most DeltaTime * InterpSpeed.
	template <class T1, class T2, class T3, class T4>
	static auto FInterpConstantTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
	{
		using R = std::common_type_t<T1, T2, T3, T4>;
		const R Dist = R(Target) - R(Current);
		if (Square(Dist) < VN_SMALL_NUMBER)
		{
			return R(Target);
		}
		const R Step = R(InterpSpeed) * R(DeltaTime);
		return R(Current) + Clamp<R>(Dist, -Step, Step);
	}
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	// Rotator interpolation takes the short way round on each axis; the result is normalised.
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);

	// ---- Ranges -----------------------------------------------------------------------------

	// Where Value lies from Min (0) to Max (1); an empty range gives 1 at or past Max, else 0.
	static double GetRangePct(double MinValue, double MaxValue, double Value)
	{
		const double Divisor = MaxValue - MinValue;
		if (IsNearlyZero(Divisor))
		{
			return (Value >= MaxValue) ? 1.0 : 0.0;
		}
		return (Value - MinValue) / Divisor;
	}
	static double GetRangePct(const FVector2D& Range, double Value);
	static double GetRangeValue(const FVector2D& Range, double Pct);
	// Maps Value from InputRange (X to Y) onto OutputRange, clamped to the output range or not.
	static double GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);
	static double GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);

	// ---- Random -----------------------------------------------------------------------------

	// 0 .. 32767 from the process-wide source.
	static int32 Rand();
	static void RandInit(int32 Seed);
	// The same source under the other names game code uses.
	static void SRandInit(int32 Seed);
	static float SRand();
	// [0, 1): Rand() / 32768.
	static float FRand();
	static float FRandRange(float InMin, float InMax);
	static double FRandRange(double InMin, double InMax);
	// Integer in [0, A - 1]; 0 when A <= 0.
	static int32 RandHelper(int32 A);
	// Inclusive of both ends.
	static int32 RandRange(int32 Min, int32 Max);
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	static double RandRange(double InMin, double InMax) { return FRandRange(InMin, InMax); }
	static bool RandBool();
	// Uniform on the unit sphere (rejection sampled inside the unit ball).
	static FVector VRand();
	// Uniform in the disc of the given radius (rejection sampled in the square).
	static FVector2D RandPointInCircle(float CircleRadius);
	static FVector RandPointInBox(const FBox& Box);
};
