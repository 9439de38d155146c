/*
 * Turns vectors into orientations and text, and reads them back from text. The readers parse into
 * locals and assign only when every component was found, so failed input leaves the vector
 * unchanged.
 */
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/IntPoint.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "MathText.h"

// Yaw is the heading in the XY plane and pitch the rise above it; a direction says nothing about
// roll, so that is 0. (0, 1, 1) gives pitch 45 and yaw 90.
FRotator FVector::Rotation() const
{
	// The zero vector gives atan2(0, 0) = 0 on both angles: the zero rotator.
	return FRotator(FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y))),
					FMath::RadiansToDegrees(FMath::Atan2(Y, X)), 0.0);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
	return Rotation().Quaternion();
}

FString FVector::ToString() const
{
	return MathText::Format("X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z);
}

FString FVector::ToCompactString() const
{
	return MathText::Format("V(X=%.2f, Y=%.2f, Z=%.2f)", X, Y, Z);
}

bool FVector::InitFromString(const FString& InSourceString)
{
	double NewX = 0.0, NewY = 0.0, NewZ = 0.0;
	const TCHAR* Text = *InSourceString;
	// The chain stops at the first component that cannot be read.
	if (MathText::ReadNumber(Text, "X=", NewX) && MathText::ReadNumber(Text, "Y=", NewY) && MathText::ReadNumber(Text, "Z=", NewZ))
	{
		*this = FVector(NewX, NewY, NewZ);
		return true;
	}
	return false;
}

FString FVector2D::ToString() const
{
	return MathText::Format("X=%3.3f Y=%3.3f", X, Y);
}

bool FVector2D::InitFromString(const FString& InSourceString)
{
	double NewX = 0.0, NewY = 0.0;
	const TCHAR* Text = *InSourceString;
	if (MathText::ReadNumber(Text, "X=", NewX) && MathText::ReadNumber(Text, "Y=", NewY))
	{
		*this = FVector2D(NewX, NewY);
		return true;
	}
	return false;
}

FString FIntPoint::ToString() const
{
	return MathText::Format("X=%d Y=%d", X, Y);
}
