#pragma once

// Rotation matrices. FRotationMatrix(R) has R's forward, right and up directions as its X,
// Y and Z rows. The MakeFrom* functions build a rotation from one or two wanted axes.

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"

struct FRotationTranslationMatrix : public FMatrix
{
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);
	static FMatrix Make(const FRotator& Rot, const FVector& Origin) { return FRotationTranslationMatrix(Rot, Origin); }
};

struct FRotationMatrix : public FRotationTranslationMatrix
{
	explicit FRotationMatrix(const FRotator& Rot) : FRotationTranslationMatrix(Rot, FVector::ZeroVector) {}

	static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FMatrix Make(const FQuat& Rot);

	// X points along XAxis with no roll: the right axis stays level. Straight up or down, the
	// right axis is +Y. The zero vector gives the identity.
	static FMatrix MakeFromX(const FVector& XAxis);
	// Y along YAxis with Z as near to up as it allows; Z along ZAxis with X as near to +X.
	static FMatrix MakeFromY(const FVector& YAxis);
	static FMatrix MakeFromZ(const FVector& ZAxis);
	// The first axis is kept exactly; the second only fixes the plane of the first two (when
	// the two are parallel, an arbitrary second axis is used).
	static FMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
	static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
	static FMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
	static FMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
	static FMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
	static FMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);
};

// Rotation and translation from a quaternion.
struct FQuatRotationTranslationMatrix : public FMatrix
{
	FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin);
	static FMatrix Make(const FQuat& Q, const FVector& Origin) { return FQuatRotationTranslationMatrix(Q, Origin); }
};

struct FQuatRotationMatrix : public FQuatRotationTranslationMatrix
{
	explicit FQuatRotationMatrix(const FQuat& Q) : FQuatRotationTranslationMatrix(Q, FVector::ZeroVector) {}
	static FMatrix Make(const FQuat& Q) { return FQuatRotationMatrix(Q); }
};
