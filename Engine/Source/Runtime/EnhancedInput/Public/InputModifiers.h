#pragma once

// Changes made to a key's raw value before its action sees it (turning W/S into the forward
// axis, flipping the mouse's pitch). Data assets, like triggers; the input processing applies
// them in the order a mapping lists them, then the action's own. These small classes of one
// family share a header, as content names them together.

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Math/Vector.h"
#include "InputActionValue.h"
#include "InputModifiers.generated.h"

UCLASS(Abstract)
class UInputModifier : public UDataAsset
{
	GENERATED_BODY()

public:
	// The value changed, in the same value type.
	virtual FInputActionValue ModifyRaw(const FInputActionValue& Value, float DeltaTime) const { return Value; }
};

// Flips the sign of the chosen axes.
UCLASS()
class UInputModifierNegate : public UInputModifier
{
	GENERATED_BODY()

public:
	FInputActionValue ModifyRaw(const FInputActionValue& Value, float DeltaTime) const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bX = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bY = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bZ = true;
};

// The order the axes are read in: YXZ puts a one-axis key's value on Y.
UENUM(BlueprintType)
enum class EInputAxisSwizzle : uint8
{
	YXZ,
	ZYX,
	XZY,
	YZX,
	ZXY,
};

UCLASS()
class UInputModifierSwizzleAxis : public UInputModifier
{
	GENERATED_BODY()

public:
	FInputActionValue ModifyRaw(const FInputActionValue& Value, float DeltaTime) const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;
};

UENUM(BlueprintType)
enum class EDeadZoneType : uint8
{
	// Each axis on its own.
	Axial,
	// The length of the value as a whole.
	Radial,
};

// Values below LowerThreshold read as zero; the rest is rescaled to reach 1 at UpperThreshold.
UCLASS()
class UInputModifierDeadZone : public UInputModifier
{
	GENERATED_BODY()

public:
	FInputActionValue ModifyRaw(const FInputActionValue& Value, float DeltaTime) const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float LowerThreshold = 0.2f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float UpperThreshold = 1.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EDeadZoneType Type = EDeadZoneType::Radial;
};

// Multiplies each axis.
UCLASS()
class UInputModifierScalar : public UInputModifier
{
	GENERATED_BODY()

public:
	FInputActionValue ModifyRaw(const FInputActionValue& Value, float DeltaTime) const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Scalar = FVector(1.0, 1.0, 1.0);
};
