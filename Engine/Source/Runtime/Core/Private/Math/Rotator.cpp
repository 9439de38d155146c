#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "MathText.h"

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

FQuat FRotator::Quaternion() const
{
	// Yaw about Z, then pitch about Y, then roll about X, composed from half angles. Whole
	// turns are removed first to keep precision; they only flip the sign of the result.
	const double HalfDegToRad = VN_DOUBLE_PI / 360.0;
	double SP, CP, SY, CY, SR, CR;
	FMath::SinCos(&SP, &CP, FMath::Fmod(Pitch, 360.0) * HalfDegToRad);
	FMath::SinCos(&SY, &CY, FMath::Fmod(Yaw, 360.0) * HalfDegToRad);
	FMath::SinCos(&SR, &CR, FMath::Fmod(Roll, 360.0) * HalfDegToRad);
	return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
				 CR * CP * CY + SR * SP * SY);
}

FVector FRotator::Vector() const
{
	double SP, CP, SY, CY;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.0)));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.0)));
	return FVector(CP * CY, CP * SY, SP);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	// A rotation matrix's transpose is its inverse.
	return FRotationMatrix(*this).GetTransposed().TransformVector(V);
}

FRotator FRotator::GetInverse() const
{
	return Quaternion().Inverse().Rotator();
}

FString FRotator::ToString() const
{
	return MathText::Format("P=%3.3f Y=%3.3f R=%3.3f", Pitch, Yaw, Roll);
}

FString FRotator::ToCompactString() const
{
	return MathText::Format("P=%.2f Y=%.2f R=%.2f", Pitch, Yaw, Roll);
}

bool FRotator::InitFromString(const FString& InSourceString)
{
	double NewPitch = 0.0, NewYaw = 0.0, NewRoll = 0.0;
	const TCHAR* Text = *InSourceString;
	if (MathText::ReadNumber(Text, "P=", NewPitch) && MathText::ReadNumber(Text, "Y=", NewYaw) &&
		MathText::ReadNumber(Text, "R=", NewRoll))
	{
		*this = FRotator(NewPitch, NewYaw, NewRoll);
		return true;
	}
	return false;
}
