// Rotators, quaternions and rotation matrices must describe the same orientation for any
// angles, including pitch past 90 and several turns of yaw, since gameplay code mixes all
// three freely.

#include <gtest/gtest.h>

#include <string>

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

namespace
{
// Absolute tolerance for comparing unit axes and quaternion parts. Checks on longer vectors or on
// angles read back through inverse trigonometry mostly pass a looser value of their own.
constexpr double Tol = 1e-9;

// Where an orientation sends the world's X, Y and Z axes. The member order matters, because both
// AxesOf overloads fill it by position.
struct FAxes
{
	FVector X, Y, Z;
};

FAxes AxesOf(const FMatrix& M)
{
	return {M.GetUnitAxis(EAxis::X), M.GetUnitAxis(EAxis::Y), M.GetUnitAxis(EAxis::Z)};
}

FAxes AxesOf(const FQuat& Q)
{
	return {Q.GetAxisX(), Q.GetAxisY(), Q.GetAxisZ()};
}

// Orientations are compared by where they send the three axes, never by raw angles.
::testing::AssertionResult SameOrientation(const FAxes& A, const FAxes& B, double Tolerance = 1e-7)
{
	// All three axes are needed: one axis leaves the roll about it open, and a mirrored frame can
	// agree on two while the third points the other way.
	if (A.X.Equals(B.X, Tolerance) && A.Y.Equals(B.Y, Tolerance) && A.Z.Equals(B.Z, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "forward " << *A.X.ToString() << " vs " << *B.X.ToString() << ", right "
										 << *A.Y.ToString() << " vs " << *B.Y.ToString() << ", up " << *A.Z.ToString() << " vs "
										 << *B.Z.ToString();
}

// The range a rotator read back from a quaternion or matrix must lie in. Pitch may reach both
// ends, while yaw and roll leave out -180, so a half turn has the single spelling 180. A NaN angle
// fails too, since comparing with NaN is false.
bool IsNormalisedRotator(const FRotator& R)
{
	return R.Pitch >= -90.0 && R.Pitch <= 90.0 && R.Yaw > -180.0 && R.Yaw <= 180.0 && R.Roll > -180.0 && R.Roll <= 180.0;
}

// Each row runs through every RotationTableTest case and also supplies the test's name, so a
// repeated row would give two tests the same name, which GoogleTest rejects.
const FRotator RotatorTable[] = {
	FRotator(0, 0, 0),
	FRotator(30, 0, 0),
	FRotator(0, 45, 0),
	FRotator(0, 0, 60),
	FRotator(10, 20, 30),
	FRotator(-45, -135, 170),
	FRotator(89.9, 10, 20),
	// Pitch past 90 and several turns: valid orientations as they stand.
	FRotator(190, 30, 180),
	FRotator(180, 0, 0),
	FRotator(-170, 95, -35),
	FRotator(270, 10, 0),
	FRotator(0, 720, 0),
	FRotator(370, -400, 725),
	FRotator(45, 180, -180),
	// Straight up and down, where yaw and roll turn about the same line.
	FRotator(90, 0, 0),
	FRotator(-90, 45, 0),
	FRotator(90, 30, 60),
	FRotator(-90, -120, 45),
};
}

class RotationTableTest : public ::testing::TestWithParam<FRotator>
{
};

// Builds one orientation along several routes (matrix, quaternion, converting constructor, product
// of three single-axis turns) and demands the same axes from each, then the same effect on an
// ordinary vector.
TEST_P(RotationTableTest, QuatAndMatrixAgree)
{
	const FRotator R = GetParam();
	const FMatrix M = FRotationMatrix(R);
	const FQuat Q = R.Quaternion();

	// Unit length comes first, because reading axes from a quaternion as a pure rotation assumes
	// it.
	EXPECT_NEAR(Q.Size(), 1.0, Tol);
	EXPECT_TRUE(SameOrientation(AxesOf(Q), AxesOf(M)));
	EXPECT_TRUE(R.Vector().Equals(M.GetUnitAxis(EAxis::X), Tol));
	EXPECT_TRUE(FQuat(R).Equals(Q, Tol));
	// Yaw about up, then pitch about -Y (nose up), then roll about -X, applied roll first.
	const FQuat Composed = FQuat(FVector::UpVector, FMath::DegreesToRadians(R.Yaw)) *
						   FQuat(FVector::RightVector, -FMath::DegreesToRadians(R.Pitch)) *
						   FQuat(FVector::ForwardVector, -FMath::DegreesToRadians(R.Roll));
	EXPECT_TRUE(SameOrientation(AxesOf(Composed), AxesOf(Q)));

	// The components differ in size and sign and none is zero, so a swapped axis or a lost minus
	// sign changes the result.
	const FVector V(3, -2, 5);
	EXPECT_TRUE(R.RotateVector(V).Equals(Q.RotateVector(V), 1e-7));
	EXPECT_TRUE(R.UnrotateVector(R.RotateVector(V)).Equals(V, 1e-7));
	EXPECT_TRUE(Q.UnrotateVector(Q.RotateVector(V)).Equals(V, 1e-7));
	EXPECT_TRUE(M.TransformVector(V).Equals(Q.RotateVector(V), 1e-7));
}

// Converts out of rotator form and back. Angles may change on the way, so results are compared by
// axes: (90, 30, 60) comes back as (90, -30, 0), yet both describe the same orientation.
TEST_P(RotationTableTest, RoundTripsKeepOrientation)
{
	const FRotator R = GetParam();
	const FAxes Expected = AxesOf(FRotationMatrix(R));

	const FRotator FromQuat = R.Quaternion().Rotator();
	EXPECT_TRUE(IsNormalisedRotator(FromQuat)) << *FromQuat.ToString();
	EXPECT_FALSE(FromQuat.ContainsNaN());
	EXPECT_TRUE(SameOrientation(AxesOf(FRotationMatrix(FromQuat)), Expected)) << *FromQuat.ToString();

	const FRotator FromMatrix = FRotationMatrix(R).Rotator();
	EXPECT_TRUE(IsNormalisedRotator(FromMatrix)) << *FromMatrix.ToString();
	EXPECT_TRUE(SameOrientation(AxesOf(FRotationMatrix(FromMatrix)), Expected)) << *FromMatrix.ToString();

	// Quaternion Equals accepts either overall sign, so the matrix route may return the negated
	// form of the same orientation.
	EXPECT_TRUE(FRotationMatrix(R).ToQuat().Equals(R.Quaternion(), 1e-9));
	EXPECT_TRUE(SameOrientation(AxesOf(R.Quaternion().ToMatrix()), Expected));
	EXPECT_TRUE(SameOrientation(AxesOf(FRotationMatrix(R.GetEquivalentRotator())), Expected));
	EXPECT_TRUE(SameOrientation(AxesOf(FRotationMatrix(R.GetNormalized())), Expected));

	// The normalised reading is stable: reading it again gives the same angles.
	EXPECT_TRUE(FromQuat.Quaternion().Rotator().Equals(FromQuat, 1e-6)) << *FromQuat.ToString();
}

// Checks the inverse in all three forms. For a pure rotation matrix the transpose is the inverse,
// so the last line also shows that the matrix holds no scale or shear.
TEST_P(RotationTableTest, InverseUndoesRotation)
{
	const FRotator R = GetParam();
	const FQuat Q = R.Quaternion();
	EXPECT_TRUE((Q * Q.Inverse()).Equals(FQuat::Identity, Tol));
	// The rotator's inverse cannot be had by negating its three angles in general, because undoing
	// a rotation also reverses the order of the turns. Composing as quaternions tests the real
	// inverse.
	EXPECT_TRUE((Q * R.GetInverse().Quaternion()).Equals(FQuat::Identity, 1e-9));
	EXPECT_TRUE((FRotationMatrix(R) * FRotationMatrix(R).GetTransposed()).Equals(FMatrix::Identity, Tol));
}

namespace
{
// Rows are named by their angles, e.g. P190_Y30_R180 or Pm90_Y45_R0.
std::string RotatorRowName(const ::testing::TestParamInfo<FRotator>& Info)
{
	// GoogleTest allows only letters, digits and underscores in these names, so each angle is
	// rewritten: 89.9 becomes "89.900000", then "89.9", then "89d9", and -90 ends as "m90".
	std::string Name;
	const double Angles[] = {Info.param.Pitch, Info.param.Yaw, Info.param.Roll};
	const char* Labels[] = {"P", "_Y", "_R"};
	for (int32 I = 0; I < 3; ++I)
	{
		std::string Number = std::to_string(Angles[I]);
		// Trims trailing zeros only as far as the decimal point, which std::to_string always
		// writes here. That keeps the last digit of 190: "190.000000" becomes "190." and not "19".
		Number.erase(Number.find_last_not_of('0') + 1);
		// A whole number is left with a bare point at its end, which would otherwise turn into a
		// stray 'd' below.
		if (Number.back() == '.')
		{
			Number.pop_back();
		}
		for (char& C : Number)
		{
			C = (C == '-') ? 'm' : (C == '.' ? 'd' : C);
		}
		Name += Labels[I] + Number;
	}
	return Name;
}
}

INSTANTIATE_TEST_SUITE_P(Rotators, RotationTableTest, ::testing::ValuesIn(RotatorTable), RotatorRowName);

TEST(RotationTest, AxesFollowTheWorldConventions)
{
	// Yaw turns from X toward Y; pitch lifts the nose toward Z; roll 90 tilts up toward +Y.
	EXPECT_TRUE(FRotator(0, 90, 0).Vector().Equals(FVector(0, 1, 0), Tol));
	EXPECT_TRUE(FRotator(90, 0, 0).Vector().Equals(FVector(0, 0, 1), Tol));
	EXPECT_TRUE(FRotator(0, 0, 90).Quaternion().GetUpVector().Equals(FVector(0, 1, 0), Tol));
	// With up tilted onto +Y and forward unchanged, right has to go to -Z for forward ^ right to
	// remain up.
	EXPECT_TRUE(FRotator(0, 0, 90).Quaternion().GetRightVector().Equals(FVector(0, 0, -1), Tol));

	// The same quarter turn read from the matrix: X goes to Y, so Y must go to -X while Z stays
	// put.
	const FMatrix M = FRotationMatrix(FRotator(0, 90, 0));
	EXPECT_TRUE(M.GetUnitAxis(EAxis::X).Equals(FVector(0, 1, 0), Tol));
	EXPECT_TRUE(M.GetUnitAxis(EAxis::Y).Equals(FVector(-1, 0, 0), Tol));
	EXPECT_TRUE(M.GetUnitAxis(EAxis::Z).Equals(FVector(0, 0, 1), Tol));

	EXPECT_TRUE(FQuat(FVector::UpVector, VN_DOUBLE_PI / 2).Equals(FRotator(0, 90, 0).Quaternion(), Tol));
	EXPECT_TRUE((FVector::ForwardVector ^ FVector::RightVector).Equals(FVector::UpVector, 0.0));
}

// Pins the exact angles chosen among the many that describe one orientation, which the table tests
// above leave open.
TEST(RotationTest, QuatReadsBackNormalisedAngles)
{
	struct FCase
	{
		FRotator In, Expected;
	};
	// Pitch 190 is past vertical, so it reads back as 180 - 190 = -10 with yaw and roll each
	// turned by 180: 30 + 180 = 210, or -150, and 180 + 180 = 360, or 0. Straight up, roll is
	// taken from yaw (30 - 60 = -30); straight down, it is added (30 + 60 = 90).
	const FCase Cases[] = {
		{FRotator(190, 30, 180), FRotator(-10, -150, 0)},
		{FRotator(0, 720, 0), FRotator(0, 0, 0)},
		{FRotator(0, 270, 0), FRotator(0, -90, 0)},
		{FRotator(10, -190, 200), FRotator(10, 170, -160)},
		// Straight up or down the heading goes into yaw and roll stays zero.
		{FRotator(90, 0, 0), FRotator(90, 0, 0)},
		{FRotator(-90, 45, 0), FRotator(-90, 45, 0)},
		{FRotator(90, 30, 60), FRotator(90, -30, 0)},
		{FRotator(-90, 30, 60), FRotator(-90, 90, 0)},
	};
	for (const FCase& C : Cases)
	{
		const FRotator Out = C.In.Quaternion().Rotator();
		EXPECT_TRUE(Out.Equals(C.Expected, 1e-6)) << *C.In.ToString() << " read back as " << *Out.ToString();
		// The converting constructor must give the very same angles as Rotator(), hence the zero
		// tolerance.
		EXPECT_TRUE(FRotator(C.In.Quaternion()).Equals(Out, 0.0));
	}
}

// Checks that a direction gives the same roll-free orientation through the matrix, the vector's
// own Rotation() and its quaternion. Inputs of several lengths show that only direction counts.
TEST(RotationTest, MakeFromXFacesTheDirectionWithoutRoll)
{
	struct FCase
	{
		FVector Dir;
		FRotator Expected;
	};
	// For (-1, -1, -sqrt 2) the level part is sqrt 2 long, equal to the drop, so pitch is -45 and
	// yaw is atan2(-1, -1) = -135. Vertical directions have no heading and use yaw 0, as does the
	// nearly vertical 1e-12 row. A zero vector gives the zero rotator.
	const FCase Cases[] = {
		{FVector(1, 0, 0), FRotator(0, 0, 0)},
		{FVector(0, 3, 0), FRotator(0, 90, 0)},
		{FVector(-2, 0, 0), FRotator(0, 180, 0)},
		{FVector(1, 1, 0), FRotator(0, 45, 0)},
		{FVector(1, 0, 1), FRotator(45, 0, 0)},
		{FVector(-1, -1, -FMath::Sqrt(2.0)), FRotator(-45, -135, 0)},
		{FVector(3, -4, 0), FRotator(0, FMath::RadiansToDegrees(FMath::Atan2(-4.0, 3.0)), 0)},
		{FVector(0, 0, 5), FRotator(90, 0, 0)},
		{FVector(0, 0, -2), FRotator(-90, 0, 0)},
		{FVector(1e-12, 0, 1), FRotator(90, 0, 0)},
		{FVector(0, 0, 0), FRotator(0, 0, 0)},
	};
	for (const FCase& C : Cases)
	{
		const FMatrix M = FRotationMatrix::MakeFromX(C.Dir);
		const FRotator R = M.Rotator();
		EXPECT_FALSE(R.ContainsNaN()) << *C.Dir.ToString();
		EXPECT_TRUE(R.Equals(C.Expected, 1e-6)) << *C.Dir.ToString() << " gave " << *R.ToString();
		EXPECT_TRUE(C.Dir.Rotation().Equals(C.Expected, 1e-6)) << *C.Dir.ToString();
		EXPECT_TRUE(C.Dir.ToOrientationQuat().Equals(C.Expected.Quaternion(), 1e-9)) << *C.Dir.ToString();
		// A zero vector has no direction to compare the forward axis with; its result is covered
		// by the angle checks above and the identity check after the loop.
		if (!C.Dir.IsZero())
		{
			EXPECT_TRUE(M.GetUnitAxis(EAxis::X).Equals(C.Dir.GetSafeNormal(), Tol));
			EXPECT_TRUE(R.Vector().Equals(C.Dir.GetSafeNormal(), 1e-9));
			EXPECT_NEAR(M.GetUnitAxis(EAxis::Y).Z, 0.0, Tol) << "right axis must stay level";
		}
	}
	EXPECT_TRUE(FRotationMatrix::MakeFromX(FVector::ZeroVector).ToQuat().Equals(FQuat::Identity, 0.0));
}

TEST(RotationTest, MakeFromTwoAxesKeepsTheFirstAndThePlaneOfBoth)
{
	using FMake = FMatrix (*)(const FVector&, const FVector&);
	// First names the axis that must follow the first argument exactly. Second names the axis that
	// the other argument only steers, since the two inputs need not be perpendicular.
	struct FCase
	{
		const char* Name;
		FMake Make;
		EAxis::Type First, Second;
	};
	const FCase Cases[] = {
		{"XY", &FRotationMatrix::MakeFromXY, EAxis::X, EAxis::Y}, {"XZ", &FRotationMatrix::MakeFromXZ, EAxis::X, EAxis::Z},
		{"YX", &FRotationMatrix::MakeFromYX, EAxis::Y, EAxis::X}, {"YZ", &FRotationMatrix::MakeFromYZ, EAxis::Y, EAxis::Z},
		{"ZX", &FRotationMatrix::MakeFromZX, EAxis::Z, EAxis::X}, {"ZY", &FRotationMatrix::MakeFromZY, EAxis::Z, EAxis::Y},
	};
	const FVector A(1, 2, 3);
	const FVector B(-2, 0.5, 1);
	for (const FCase& C : Cases)
	{
		// B gives a usable plane; A * 2.0 is parallel to A and the zero vector has no direction,
		// so in those two cases the builder has to find a second axis itself and still return a
		// proper frame.
		for (const FVector& Second : {B, A * 2.0, FVector::ZeroVector})
		{
			const FMatrix M = C.Make(A, Second);
			const FAxes Axes = AxesOf(M);
			EXPECT_FALSE(M.ContainsNaN()) << C.Name;
			EXPECT_TRUE(M.GetScaledAxis(C.First).Equals(A.GetSafeNormal(), Tol)) << C.Name;
			// Orthonormal and not mirrored.
			EXPECT_TRUE((Axes.X ^ Axes.Y).Equals(Axes.Z, 1e-9)) << C.Name;
			EXPECT_NEAR(Axes.X | Axes.Y, 0.0, 1e-9) << C.Name;
			EXPECT_NEAR(M.GetScaledAxis(EAxis::Y).Size(), 1.0, 1e-9) << C.Name;
			// Only B defines a plane together with A, so the second axis has a predictable place
			// in this case alone.
			if (Second == B)
			{
				// A | B is -2 + 1 + 3 = 2, so B is not perpendicular to A and cannot be used as
				// the axis directly. The second axis must be at right angles to A ^ B = (0.5, -7,
				// 4.5), which puts it in the plane, and must lean toward B and not away from it.
				const FVector Normal = A ^ B;
				EXPECT_NEAR(M.GetScaledAxis(C.Second) | Normal, 0.0, 1e-9) << C.Name;
				EXPECT_GT(M.GetScaledAxis(C.Second) | B, 0.0) << C.Name;
			}
		}
	}
	// With the world's own axes every builder gives the identity.
	EXPECT_TRUE(FRotationMatrix::MakeFromXZ(FVector::ForwardVector, FVector::UpVector).Equals(FMatrix::Identity, Tol));
	EXPECT_TRUE(FRotationMatrix::MakeFromZ(FVector::UpVector).Equals(FMatrix::Identity, Tol));
	EXPECT_TRUE(FRotationMatrix::MakeFromY(FVector::RightVector).Equals(FMatrix::Identity, Tol));
	EXPECT_TRUE(FRotationMatrix::MakeFromZ(FVector(0, -1, 0)).GetUnitAxis(EAxis::Z).Equals(FVector(0, -1, 0), Tol));
}

TEST(RotationTest, QuatOperations)
{
	const FQuat Yaw90(FVector::UpVector, VN_DOUBLE_PI / 2);
	const FQuat Pitch90 = FRotator(90, 0, 0).Quaternion();

	// A * B applies B first: pitch up, then yaw right: forward ends up pointing up.
	EXPECT_TRUE((Yaw90 * Pitch90).GetForwardVector().Equals(FVector(0, 0, 1), Tol));
	// In the other order yaw acts first and takes forward to +Y. That is the line pitch turns
	// about, so pitch leaves it there.
	EXPECT_TRUE((Pitch90 * Yaw90).GetForwardVector().Equals(FVector(0, 1, 0), Tol));
	const FVector V(1, 2, 3);
	EXPECT_TRUE((Yaw90 * Pitch90).RotateVector(V).Equals(Yaw90.RotateVector(Pitch90.RotateVector(V)), Tol));

	// Q and -Q are the same orientation.
	EXPECT_TRUE(Yaw90.Equals(-Yaw90));
	EXPECT_FALSE(Yaw90.Equals(Pitch90));
	EXPECT_NEAR(Yaw90.AngularDistance(-Yaw90), 0.0, 1e-6);
	EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90), VN_DOUBLE_PI / 2, 1e-9);

	// Slerp goes the short way even when one end is stored negated.
	const FQuat Half = FQuat::Slerp(FQuat::Identity, -Yaw90, 0.5);
	// Halfway along the short 90 degree arc is 45 degrees. Going the long way round would stop at
	// -135 instead.
	EXPECT_TRUE(Half.Equals(FQuat(FVector::UpVector, VN_DOUBLE_PI / 4), 1e-9));
	EXPECT_TRUE(FMath::Lerp(FQuat::Identity, Yaw90, 1.0).Equals(Yaw90, 1e-9));

	// Length 2 divides out exactly, so the result is compared with zero tolerance. A zero
	// quaternion has no length to divide by and must become the identity.
	FQuat Scaled(0, 0, 2, 0);
	EXPECT_FALSE(Scaled.IsNormalized());
	Scaled.Normalize();
	EXPECT_TRUE(Scaled.Equals(FQuat(0, 0, 1, 0), 0.0));
	EXPECT_TRUE(FQuat(0, 0, 0, 0).GetNormalized().Equals(FQuat::Identity, 0.0));

	FVector Axis;
	double Angle;
	FQuat(FVector(0, 1, 0), 1.25).ToAxisAndAngle(Axis, Angle);
	EXPECT_TRUE(Axis.Equals(FVector(0, 1, 0), Tol));
	EXPECT_NEAR(Angle, 1.25, Tol);

	// The Euler vector holds roll, pitch, yaw, while a rotator is built from pitch, yaw, roll, so
	// (30, 20, 10) matches FRotator(20, 10, 30).
	EXPECT_TRUE(FQuat::MakeFromEuler(FVector(30, 20, 10)).Equals(FRotator(20, 10, 30).Quaternion(), Tol));
	EXPECT_TRUE(FRotator(20, 10, 30).Euler().Equals(FVector(30, 20, 10), 0.0));
}

TEST(RotationTest, FindBetweenTurnsOneDirectionOntoAnother)
{
	// The third pair is already aligned and differs only in length. The last two are opposite,
	// where the cross product is zero and gives no axis, so some perpendicular axis must be picked
	// for the half turn.
	const FVector Pairs[][2] = {
		{FVector(1, 0, 0), FVector(0, 1, 0)},
		{FVector(1, 2, 3), FVector(-3, 0.5, 2)},
		{FVector(0, 0, 2), FVector(0, 0, 7)},
		{FVector(1, 0, 0), FVector(-4, 0, 0)},
		{FVector(0, 1, 1), FVector(0, -1, -1)},
	};
	for (const auto& Pair : Pairs)
	{
		const FQuat Q = FQuat::FindBetweenVectors(Pair[0], Pair[1]);
		EXPECT_TRUE(Q.IsNormalized());
		// Many rotations take one direction onto another, so only the turned direction is checked
		// and not the quaternion itself. Both sides are normalised because a rotation cannot
		// change length.
		EXPECT_TRUE(Q.RotateVector(Pair[0].GetSafeNormal()).Equals(Pair[1].GetSafeNormal(), 1e-9))
			<< *Pair[0].ToString() << " -> " << *Pair[1].ToString();
	}
}

TEST(RotationTest, RotatorAngleHelpers)
{
	struct FAxisCase
	{
		double In, Clamped, Normalised;
	};
	// Clamped lies in 0 up to but not including 360, Normalised above -180 up to 180. For 190 that
	// gives 190 and -170. Adding 360 to -1e-20 rounds to exactly 360, which is outside the clamped
	// range, so the last row expects 0.
	const FAxisCase Cases[] = {
		{0, 0, 0},
		{180, 180, 180},
		{-180, 180, 180},
		{190, 190, -170},
		{-190, 170, 170},
		{360, 0, 0},
		{-360, 0, 0},
		{540, 180, 180},
		{-1, 359, -1},
		{725, 5, 5},
		{-1e-20, 0, -1e-20},
	};
	for (const FAxisCase& C : Cases)
	{
		EXPECT_DOUBLE_EQ(FRotator::ClampAxis(C.In), C.Clamped) << C.In;
		EXPECT_NEAR(FRotator::NormalizeAxis(C.In), C.Normalised, 1e-12) << C.In;
	}

	// Stored as given; Equals forgives whole turns but not a different angle set.
	const FRotator Wound(370, -400, 725);
	EXPECT_EQ(Wound.Pitch, 370);
	EXPECT_TRUE(Wound.Equals(FRotator(10, -40, 5)));
	EXPECT_TRUE(Wound.GetNormalized().Equals(FRotator(10, -40, 5), 0.0));
	EXPECT_TRUE(Wound.GetDenormalized().Equals(FRotator(10, 320, 5), 1e-12));
	// Both describe one orientation, but Equals works angle by angle, so it answers no. Compare
	// axes or quaternions to ask about orientation.
	EXPECT_FALSE(FRotator(190, 30, 180).Equals(FRotator(-10, -150, 0)));
	EXPECT_TRUE(FRotator(0, 359.99999, 0).Equals(FRotator::ZeroRotator, 1e-3));
	EXPECT_TRUE(FRotator(0, 360, -720).IsZero());
	EXPECT_FALSE(FRotator(0, 1e-3, 0).IsZero());
	EXPECT_TRUE(FRotator(0, 1e-5, 0).IsNearlyZero());

	FRotator R(10, 20, 30);
	R.Add(1, 2, 3);
	EXPECT_EQ(R, FRotator(11, 22, 33));
	EXPECT_EQ(R * 2.0, FRotator(22, 44, 66));
	EXPECT_EQ(R - FRotator(1, 2, 3), FRotator(10, 20, 30));

	// Lerp and RInterpTo take the short way across 180.
	EXPECT_TRUE(FMath::Lerp(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.5).Equals(FRotator(0, 180, 0), 1e-9));
	// The gap is 20 degrees across 180. Time 0.5 at speed 1 covers half of it, reaching 180; the
	// constant version below moves 5 degrees per unit of time, reaching 175. A speed of zero jumps
	// straight to the target.
	const FRotator Step = FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.5f, 1.0f);
	EXPECT_TRUE(Step.Equals(FRotator(0, 180, 0), 1e-9)) << *Step.ToString();
	const FRotator Constant = FMath::RInterpConstantTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 1.0f, 5.0f);
	EXPECT_TRUE(Constant.Equals(FRotator(0, 175, 0), 1e-9)) << *Constant.ToString();
	EXPECT_EQ(FMath::RInterpTo(FRotator(0, 10, 0), FRotator(0, 20, 0), 0.1f, 0.0f), FRotator(0, 20, 0));
}
