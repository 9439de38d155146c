#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "InputActionValue.generated.h"

// The kind of value an input action carries: a button's on or off, or one, two or three axes.
UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
	Boolean,
	Axis1D,
	Axis2D,
	Axis3D,
};

// Where an action stands after a frame's evaluation of its triggers.
UENUM(BlueprintType)
enum class ETriggerState : uint8
{
	// Not actuated.
	None,
	// Actuated, but the triggers wait for more (a hold not yet long enough, a release to come).
	Ongoing,
	// The triggers fire.
	Triggered,
};

// What handlers bind to: the change of an action's state from one evaluation to the next.
//   None -> Ongoing: Started, Ongoing        None -> Triggered: Started, Triggered
//   Ongoing -> Ongoing: Ongoing              Ongoing -> Triggered: Triggered
//   Triggered -> Triggered: Triggered        Triggered -> Ongoing: Ongoing
//   Ongoing -> None: Canceled                Triggered -> None: Completed
// Several events of one evaluation are flags of one mask.
UENUM(BlueprintType)
enum class ETriggerEvent : uint8
{
	None = 0,
	Triggered = 1 << 0,
	Started = 1 << 1,
	Ongoing = 1 << 2,
	Canceled = 1 << 3,
	Completed = 1 << 4,
};

// The value an action's handlers receive, of the action's value type: a button reads 1 on X when
// down; axes read X, Y and Z as far as the type has them (the others are 0).
USTRUCT(BlueprintType)
struct FInputActionValue
{
	GENERATED_BODY()

	FInputActionValue() = default;
	// Raw taken as far as Type has axes; a button is on when Raw is not zero.
	FInputActionValue(EInputActionValueType Type, const FVector& Raw);
	explicit FInputActionValue(bool bValue) : FInputActionValue(EInputActionValueType::Boolean, FVector(bValue ? 1.0 : 0.0, 0.0, 0.0)) {}
	explicit FInputActionValue(float Value) : FInputActionValue(EInputActionValueType::Axis1D, FVector(double(Value), 0.0, 0.0)) {}
	explicit FInputActionValue(const FVector2D& Value) : FInputActionValue(EInputActionValueType::Axis2D, FVector(Value.X, Value.Y, 0.0)) {}
	explicit FInputActionValue(const FVector& Value) : FInputActionValue(EInputActionValueType::Axis3D, Value) {}

	template <typename T>
	T Get() const;

	EInputActionValueType GetValueType() const { return ValueType; }
	double GetMagnitudeSq() const { return Value.SizeSquared(); }
	double GetMagnitude() const { return Value.Size(); }
	bool IsNonZero() const { return !Value.IsZero(); }
	// The axes as stored (a button's on is X = 1).
	const FVector& GetRaw() const { return Value; }

	// Summed axis by axis in this value's type; a button stays on or off.
	FInputActionValue& operator+=(const FInputActionValue& Other);
	bool operator==(const FInputActionValue& Other) const { return ValueType == Other.ValueType && Value == Other.Value; }

private:
	FVector Value = FVector::ZeroVector;
	EInputActionValueType ValueType = EInputActionValueType::Boolean;
};

template <>
inline bool FInputActionValue::Get<bool>() const { return IsNonZero(); }
template <>
inline float FInputActionValue::Get<float>() const { return float(Value.X); }
template <>
inline FVector2D FInputActionValue::Get<FVector2D>() const { return FVector2D(Value.X, Value.Y); }
template <>
inline FVector FInputActionValue::Get<FVector>() const { return Value; }

inline ETriggerEvent operator|(ETriggerEvent A, ETriggerEvent B) { return ETriggerEvent(uint8(A) | uint8(B)); }
inline bool HasTriggerEvent(ETriggerEvent Mask, ETriggerEvent Event) { return (uint8(Mask) & uint8(Event)) != 0; }
