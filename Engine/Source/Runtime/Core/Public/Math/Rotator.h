#pragma once

// FRotator: an orientation as three angles in degrees. Pitch turns about Y (nose up is
// positive), Yaw about Z (turning right, from X toward Y, is positive) and Roll about X.
// Angles are kept exactly as given: nothing normalises them on construction or assignment,
// and any values (pitch past 90, several turns of yaw) describe a valid orientation.

#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Containers/StringType.h"

struct FQuat;

struct FRotator
{
	double Pitch = 0.0;
	double Yaw = 0.0;
	double Roll = 0.0;

	static const FRotator ZeroRotator;

	constexpr FRotator() = default;
	constexpr explicit FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit FRotator(const FQuat& Quat);

	constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	constexpr FRotator operator*(double Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	constexpr FRotator operator-() const { return FRotator(-Pitch, -Yaw, -Roll); }
	FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
	FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
	FRotator& operator*=(double Scale) { return *this = *this * Scale; }
	// Exact comparison of the stored angles.
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

	// Each axis within Tolerance degrees of R's, counting whole turns as equal (350 equals -10).
	// Different angle sets for the same orientation (pitch 180 against yaw and roll 180) differ.
	bool Equals(const FRotator& R, double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
			   FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}
	bool IsNearlyZero(double Tolerance = VN_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
			   FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	// Zero after removing whole turns.
	bool IsZero() const { return ClampAxis(Pitch) == 0.0 && ClampAxis(Yaw) == 0.0 && ClampAxis(Roll) == 0.0; }
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	FRotator& Add(double DeltaPitch, double DeltaYaw, double DeltaRoll)
	{
		Pitch += DeltaPitch;
		Yaw += DeltaYaw;
		Roll += DeltaRoll;
		return *this;
	}

	FQuat Quaternion() const;
	// The forward (X) direction.
	FVector Vector() const;
	// (Roll, Pitch, Yaw) as X, Y, Z.
	FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
	static FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }
	// V from this rotator's local frame into the world, and back.
	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;
	// The opposite orientation's rotator, normalised.
	FRotator GetInverse() const;
	// Same orientation with pitch mirrored over 90: (180 - Pitch, Yaw + 180, Roll + 180).
	FRotator GetEquivalentRotator() const { return FRotator(180.0 - Pitch, Yaw + 180.0, Roll + 180.0); }

	// Each axis into (-180, 180].
	FRotator GetNormalized() const { return FRotator(NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)); }
	void Normalize() { *this = GetNormalized(); }
	// Each axis into [0, 360).
	FRotator GetDenormalized() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	FRotator Clamp() const { return GetDenormalized(); }

	// An angle into [0, 360).
	static double ClampAxis(double Angle)
	{
		Angle = FMath::Fmod(Angle, 360.0);
		if (Angle < 0.0)
		{
			Angle += 360.0;
		}
		// A tiny negative remainder rounds up to exactly 360.
		return Angle >= 360.0 ? 0.0 : Angle;
	}
	// An angle into (-180, 180].
	static double NormalizeAxis(double Angle)
	{
		Angle = ClampAxis(Angle);
		if (Angle > 180.0)
		{
			Angle -= 360.0;
		}
		return Angle;
	}

	// "P=10.000 Y=20.000 R=30.000"
	FString ToString() const;
	// "P=10.00 Y=20.00 R=30.00"
	FString ToCompactString() const;
	// Reads the ToString form back; false (and unchanged) unless P=, Y= and R= are all there.
	bool InitFromString(const FString& InSourceString);
};

inline const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);

inline constexpr FRotator operator*(double Scale, const FRotator& R)
{
	return R * Scale;
}

// Blends along the shorter turn on each axis.
template <class U>
FRotator FMath::Lerp(const FRotator& A, const FRotator& B, const U& Alpha)
{
	return A + (B - A).GetNormalized() * double(Alpha);
}

#include "Math/Quat.h"
