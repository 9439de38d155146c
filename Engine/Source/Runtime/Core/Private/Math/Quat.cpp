#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/RotationMatrix.h"
#include "MathText.h"

FQuat::FQuat(const FRotator& R)
{
	*this = R.Quaternion();
}

FQuat::FQuat(const FMatrix& InMatrix)
{
	if (InMatrix.GetScaledAxis(EAxis::X).IsNearlyZero() || InMatrix.GetScaledAxis(EAxis::Y).IsNearlyZero() ||
		InMatrix.GetScaledAxis(EAxis::Z).IsNearlyZero())
	{
		*this = Identity;
		return;
	}
	const FMatrix M = InMatrix.GetMatrixWithoutScale();

	// Read the quaternion from the largest of W, X, Y, Z to stay away from dividing by ~0.
	const double Trace = M.M[0][0] + M.M[1][1] + M.M[2][2];
	if (Trace > 0.0)
	{
		const double InvS = FMath::InvSqrt(Trace + 1.0);
		const double S = 0.5 * InvS;
		W = 0.5 / InvS;
		X = (M.M[1][2] - M.M[2][1]) * S;
		Y = (M.M[2][0] - M.M[0][2]) * S;
		Z = (M.M[0][1] - M.M[1][0]) * S;
	}
	else
	{
		int32 I = 0;
		if (M.M[1][1] > M.M[0][0])
		{
			I = 1;
		}
		if (M.M[2][2] > M.M[I][I])
		{
			I = 2;
		}
		static constexpr int32 Next[3] = {1, 2, 0};
		const int32 J = Next[I];
		const int32 K = Next[J];
		const double InvS = FMath::InvSqrt(M.M[I][I] - M.M[J][J] - M.M[K][K] + 1.0);
		const double S = 0.5 * InvS;
		double Q[4];
		Q[I] = 0.5 / InvS;
		Q[3] = (M.M[J][K] - M.M[K][J]) * S;
		Q[J] = (M.M[I][J] + M.M[J][I]) * S;
		Q[K] = (M.M[I][K] + M.M[K][I]) * S;
		X = Q[0];
		Y = Q[1];
		Z = Q[2];
		W = Q[3];
	}
	Normalize();
}

FRotator FQuat::Rotator() const
{
	// Read through the matrix: its axis rows give pitch and yaw directly and roll against the
	// level right axis, with no special range near the poles where precision is lost.
	return FQuatRotationMatrix(GetNormalized()).Rotator();
}

FVector FQuat::Euler() const
{
	return Rotator().Euler();
}

FQuat FQuat::MakeFromEuler(const FVector& Euler)
{
	return FRotator::MakeFromEuler(Euler).Quaternion();
}

FMatrix FQuat::ToMatrix() const
{
	return FQuatRotationMatrix(*this);
}

namespace
{
FQuat FindBetweenHelper(const FVector& A, const FVector& B, double NormAB)
{
	double W = NormAB + FVector::DotProduct(A, B);
	FQuat Result;
	if (W >= 1e-6 * NormAB)
	{
		// Axis A x B, angle from the half-way vector.
		Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
	}
	else
	{
		// Opposite directions: half a turn about any axis perpendicular to A.
		W = 0.0;
		Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.0, A.X, W) : FQuat(0.0, -A.Z, A.Y, W);
	}
	Result.Normalize();
	return Result;
}
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
	return FindBetweenHelper(A, B, 1.0);
}

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
	return FindBetweenHelper(A, B, FMath::Sqrt(A.SizeSquared() * B.SizeSquared()));
}

FQuat FQuat::Slerp(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
{
	const double RawCosom = Quat1 | Quat2;
	// Q and -Q are the same rotation: go the shorter way.
	const double Cosom = FMath::Abs(RawCosom);
	double Scale0, Scale1;
	if (Cosom < 0.9999)
	{
		const double Omega = FMath::Acos(Cosom);
		const double InvSin = 1.0 / FMath::Sin(Omega);
		Scale0 = FMath::Sin((1.0 - Alpha) * Omega) * InvSin;
		Scale1 = FMath::Sin(Alpha * Omega) * InvSin;
	}
	else
	{
		// Nearly the same rotation: a straight blend is exact enough.
		Scale0 = 1.0 - Alpha;
		Scale1 = Alpha;
	}
	if (RawCosom < 0.0)
	{
		Scale1 = -Scale1;
	}
	return (Quat1 * Scale0 + Quat2 * Scale1).GetNormalized();
}

FString FQuat::ToString() const
{
	return MathText::Format("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W);
}
