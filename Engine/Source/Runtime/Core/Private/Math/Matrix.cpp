/*
 * Implements 4x4 matrix arithmetic and the builders that turn rotators, quaternions and axis
 * directions into rotation matrices. Vectors are rows multiplied from the left, so rows 0 to 2
 * hold the X, Y and Z axes, row 3 holds the translation, and in A * B the effect of A comes first.
 * Determinant and Inverse share one elimination routine that works on a copy. The two-axis
 * builders keep the direction of the first-named axis, use the second only to fix the plane, and
 * order their cross products so that X ^ Y = Z.
 */
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"

#include <utility>

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	// Products go into a separate matrix, so multiplying a matrix by itself still reads unchanged
	// entries.
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			double Sum = 0.0;
			for (int32 K = 0; K < 4; ++K)
			{
				Sum += M[Row][K] * Other.M[K][Col];
			}
			Result.M[Row][Col] = Sum;
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] + Other.M[Row][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator*(double Scale) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] * Scale;
		}
	}
	return Result;
}

// Exact comparison: 0.0 matches -0.0, and a NaN entry makes a matrix unequal even to itself.
// Equals is the one to use after arithmetic.
bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (M[Row][Col] != Other.M[Row][Col])
			{
				return false;
			}
		}
	}
	return true;
}

// Tolerance is an absolute limit per entry, not relative to its size, and a difference of exactly
// Tolerance still passes.
bool FMatrix::Equals(const FMatrix& Other, double Tolerance) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
			{
				return false;
			}
		}
	}
	return true;
}

// Treats V as the row (X, Y, Z, 1), which is why row 3 is added. Column 3 is not read, so there is
// no perspective divide.
FVector FMatrix::TransformPosition(const FVector& V) const
{
	return FVector(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0] + M[3][0], V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1] + M[3][1],
				   V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2] + M[3][2]);
}

// Treats V as (X, Y, Z, 0): translation drops out, while rotation and scale still apply.
FVector FMatrix::TransformVector(const FVector& V) const
{
	return FVector(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0], V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
				   V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2]);
}

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Col][Row];
		}
	}
	return Result;
}

namespace
{
// Gauss-Jordan elimination with partial pivoting on A, applied alike to Inv (when given).
// Returns the determinant of A (0 when singular).
double Eliminate(double A[4][4], double (*Inv)[4])
{
	double Det = 1.0;
	for (int32 Col = 0; Col < 4; ++Col)
	{
		// Taking the largest entry on or below the diagonal limits rounding error, and a zero
		// there means no row can supply a pivot.
		int32 Pivot = Col;
		for (int32 Row = Col + 1; Row < 4; ++Row)
		{
			if (FMath::Abs(A[Row][Col]) > FMath::Abs(A[Pivot][Col]))
			{
				Pivot = Row;
			}
		}
		// Only an exact zero counts as singular. A and Inv are half reduced at this exit, so the
		// caller must discard both.
		if (A[Pivot][Col] == 0.0)
		{
			return 0.0;
		}
		if (Pivot != Col)
		{
			// Each row swap flips the sign of the determinant. Inv gets the same swap so that both
			// sides stay in step.
			Det = -Det;
			for (int32 K = 0; K < 4; ++K)
			{
				std::swap(A[Pivot][K], A[Col][K]);
				if (Inv)
				{
					std::swap(Inv[Pivot][K], Inv[Col][K]);
				}
			}
		}
		// Copied first because the loop below overwrites A[Col][Col] with 1. The determinant is
		// the signed product of the pivots: a diagonal of 2, 3, 4, 1 gives 24.
		const double P = A[Col][Col];
		Det *= P;
		for (int32 K = 0; K < 4; ++K)
		{
			A[Col][K] /= P;
			if (Inv)
			{
				Inv[Col][K] /= P;
			}
		}
		for (int32 Row = 0; Row < 4; ++Row)
		{
			if (Row == Col)
			{
				continue;
			}
			// Copied because the loop zeroes A[Row][Col] while later columns still need it.
			// Clearing rows above as well as below the pivot reduces A to the identity, so no back
			// substitution is needed.
			const double F = A[Row][Col];
			for (int32 K = 0; K < 4; ++K)
			{
				A[Row][K] -= F * A[Col][K];
				if (Inv)
				{
					Inv[Row][K] -= F * Inv[Col][K];
				}
			}
		}
	}
	return Det;
}
}

double FMatrix::Determinant() const
{
	FMatrix Work(*this);
	return Eliminate(Work.M, nullptr);
}

FMatrix FMatrix::Inverse() const
{
	FMatrix Work(*this);
	// Eliminate replays its row steps on Result, which yields the inverse only if Result starts as
	// the identity. That depends on what the default constructor sets.
	FMatrix Result;
	if (Eliminate(Work.M, Result.M) == 0.0)
	{
		// A singular matrix gives Identity, which callers cannot tell from a real inverse without
		// asking Determinant.
		return Identity;
	}
	return Result;
}

// The rows come back unnormalised, so their lengths carry the scale.
FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X:
		return FVector(M[0][0], M[0][1], M[0][2]);
	case EAxis::Y:
		return FVector(M[1][0], M[1][1], M[1][2]);
	case EAxis::Z:
		return FVector(M[2][0], M[2][1], M[2][2]);
	default:
		return FVector::ZeroVector;
	}
}

// Index 3 is refused because that row is the translation. Column 3 of the chosen row is left as it
// was.
void FMatrix::SetAxis(int32 Index, const FVector& Axis)
{
	check(Index >= 0 && Index <= 2);
	M[Index][0] = Axis.X;
	M[Index][1] = Axis.Y;
	M[Index][2] = Axis.Z;
}

// The offset is added after everything this matrix does, so it is neither rotated nor scaled by
// it.
FMatrix FMatrix::ConcatTranslation(const FVector& Translation) const
{
	FMatrix Result(*this);
	Result.M[3][0] += Translation.X;
	Result.M[3][1] += Translation.Y;
	Result.M[3][2] += Translation.Z;
	return Result;
}

FVector FMatrix::GetScaleVector(double Tolerance) const
{
	FVector Scale;
	for (int32 Row = 0; Row < 3; ++Row)
	{
		// Tolerance is compared with the squared length. A row (0, 3, 4) sums to 25 and gives 5;
		// lengths carry no sign, so mirroring does not show.
		const double SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		Scale[Row] = (SquareSum > Tolerance) ? FMath::Sqrt(SquareSum) : 0.0;
	}
	return Scale;
}

void FMatrix::RemoveScaling(double Tolerance)
{
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const double SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		// Rows too short to normalise stay as they are, which avoids dividing by nearly zero.
		if (SquareSum > Tolerance)
		{
			const double Scale = FMath::InvSqrt(SquareSum);
			M[Row][0] *= Scale;
			M[Row][1] *= Scale;
			M[Row][2] *= Scale;
		}
	}
}

FMatrix FMatrix::GetMatrixWithoutScale(double Tolerance) const
{
	FMatrix Result(*this);
	Result.RemoveScaling(Tolerance);
	return Result;
}

FMatrix FMatrix::RemoveTranslation() const
{
	FMatrix Result(*this);
	Result.M[3][0] = 0.0;
	Result.M[3][1] = 0.0;
	Result.M[3][2] = 0.0;
	return Result;
}

FRotator FMatrix::Rotator() const
{
	// Normalised first so that scale cannot skew the angles.
	const FVector XAxis = GetScaledAxis(EAxis::X).GetSafeNormal();
	const FVector YAxis = GetScaledAxis(EAxis::Y).GetSafeNormal();
	const FVector ZAxis = GetScaledAxis(EAxis::Z).GetSafeNormal();

	// Atan2 against the level length keeps precision near vertical, and pitch stays within -90 to
	// 90. Forward (0.6, 0, 0.8) gives about 53.13 degrees.
	const double Horizontal = FMath::Sqrt(XAxis.X * XAxis.X + XAxis.Y * XAxis.Y);
	const double Pitch = FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, Horizontal));

	// Heading from the forward axis; looking straight up or down it has none, so take it from
	// the up axis instead (which then lies level, pointing back when facing up).
	double YawRad;
	if (Horizontal > 1e-9)
	{
		YawRad = FMath::Atan2(XAxis.Y, XAxis.X);
	}
	else
	{
		// At the poles yaw and roll turn about the same line, so for a proper rotation this puts
		// the whole turn into yaw and leaves roll at 0. Facing up with ZAxis (-1, 0, 0) gives yaw
		// 0.
		const double Side = (XAxis.Z >= 0.0) ? -1.0 : 1.0;
		YawRad = FMath::Atan2(Side * ZAxis.Y, Side * ZAxis.X);
	}

	// Roll is the turn of the right and up axes about forward, measured against the right
	// axis that pitch and yaw alone give (always level).
	double SY, CY;
	FMath::SinCos(&SY, &CY, YawRad);
	const FVector LevelRight(-SY, CY, 0.0);
	// For a proper rotation the two dot products are the sine and cosine of roll, so Atan2
	// recovers the full circle.
	const double Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | LevelRight, YAxis | LevelRight));

	return FRotator(Pitch, FRotator::NormalizeAxis(FMath::RadiansToDegrees(YawRad)), FRotator::NormalizeAxis(Roll));
}

// Infinities are reported too, since the test is for finite values.
bool FMatrix::ContainsNaN() const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (!FMath::IsFinite(M[Row][Col]))
			{
				return true;
			}
		}
	}
	return false;
}

// ---- Rotation matrices ------------------------------------------------------------------------

FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin)
{
	// Yaw 90 alone gives rows (0, 1, 0), (-1, 0, 0), (0, 0, 1), turning +X to +Y. Fmod drops whole
	// turns first, so 450 gives the same.
	double SP, CP, SY, CY, SR, CR;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Rot.Pitch, 360.0)));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Rot.Yaw, 360.0)));
	FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(FMath::Fmod(Rot.Roll, 360.0)));

	// Forward, right and up of the rotator, then the origin.
	*static_cast<FMatrix*>(this) = FMatrix(FVector(CP * CY, CP * SY, SP), FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP),
										   FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP), Origin);
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	return FQuatRotationMatrix(Rot);
}

namespace
{
// A unit axis that is not parallel to Dir: up, unless Dir is (nearly) vertical.
FVector NonParallelAxis(const FVector& Dir)
{
	// Dir must be unit length, because its Z is read as the cosine of the angle to vertical.
	return (FMath::Abs(Dir.Z) < (1.0 - VN_KINDA_SMALL_NUMBER)) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
}

// Second when it is usable as the plane-fixing axis for First, else a non-parallel stand-in.
FVector PlaneAxis(const FVector& First, const FVector& Second)
{
	const FVector Norm = Second.GetSafeNormal();
	// A dot product near 1 or -1 means parallel or opposite axes, whose cross product would be too
	// short to normalise.
	if (Norm.IsZero() || FMath::IsNearlyEqual(FMath::Abs(First | Norm), 1.0, double(VN_KINDA_SMALL_NUMBER)))
	{
		return NonParallelAxis(First);
	}
	return Norm;
}
}

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	if (NewX.IsZero())
	{
		return FMatrix::Identity;
	}
	// Keep the right axis level, facing the heading's right; straight up or down there is no
	// heading, so use +Y (yaw 0).
	const double Horizontal = FMath::Sqrt(NewX.X * NewX.X + NewX.Y * NewX.Y);
	// XAxis (0, 2, 0) gives NewY (-1, 0, 0) and NewZ (0, 0, 1), the same rows as yaw 90.
	const FVector NewY = (Horizontal > 0.0) ? FVector(-NewX.Y / Horizontal, NewX.X / Horizontal, 0.0) : FVector(0.0, 1.0, 0.0);
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
	// Keep Z as close to up as Y allows.
	return MakeFromYZ(YAxis, FVector::UpVector);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	// Keep X as close to the world's forward as Z allows.
	return MakeFromZX(ZAxis, FVector::ForwardVector);
}

FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	if (NewX.IsZero())
	{
		return MakeFromY(YAxis);
	}
	// Normalised because unit axes that are not perpendicular have a shorter cross product. NewY
	// needs no such step. X (1, 0, 0) with Y (1, 1, 0) gives Z (0, 0, 1) and Y (0, 1, 0).
	const FVector NewZ = (NewX ^ PlaneAxis(NewX, YAxis)).GetSafeNormal();
	const FVector NewY = NewZ ^ NewX;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	if (NewX.IsZero())
	{
		return MakeFromZ(ZAxis);
	}
	const FVector NewY = (PlaneAxis(NewX, ZAxis) ^ NewX).GetSafeNormal();
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	if (NewY.IsZero())
	{
		return MakeFromX(XAxis);
	}
	const FVector NewZ = (PlaneAxis(NewY, XAxis) ^ NewY).GetSafeNormal();
	const FVector NewX = NewY ^ NewZ;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	if (NewY.IsZero())
	{
		return MakeFromZ(ZAxis);
	}
	// Operand order matters: swapping it would negate both NewX and NewZ, a half turn about Y.
	const FVector NewX = (NewY ^ PlaneAxis(NewY, ZAxis)).GetSafeNormal();
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	if (NewZ.IsZero())
	{
		return MakeFromX(XAxis);
	}
	const FVector NewY = (NewZ ^ PlaneAxis(NewZ, XAxis)).GetSafeNormal();
	const FVector NewX = NewY ^ NewZ;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	if (NewZ.IsZero())
	{
		return MakeFromY(YAxis);
	}
	const FVector NewX = (PlaneAxis(NewZ, YAxis) ^ NewZ).GetSafeNormal();
	const FVector NewY = NewZ ^ NewX;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FQuatRotationTranslationMatrix::FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin)
{
	// Q must be unit length for the rows to come out as unit axes. Q (0, 0, 0.7071, 0.7071) makes
	// ZZ and WZ about 1, giving row 0 as (0, 1, 0), a yaw of 90.
	const double X2 = Q.X + Q.X, Y2 = Q.Y + Q.Y, Z2 = Q.Z + Q.Z;
	const double XX = Q.X * X2, XY = Q.X * Y2, XZ = Q.X * Z2;
	const double YY = Q.Y * Y2, YZ = Q.Y * Z2, ZZ = Q.Z * Z2;
	const double WX = Q.W * X2, WY = Q.W * Y2, WZ = Q.W * Z2;

	*static_cast<FMatrix*>(this) = FMatrix(FVector(1.0 - (YY + ZZ), XY + WZ, XZ - WY), FVector(XY - WZ, 1.0 - (XX + ZZ), YZ + WX),
										   FVector(XZ + WY, YZ - WX, 1.0 - (XX + YY)), Origin);
}
