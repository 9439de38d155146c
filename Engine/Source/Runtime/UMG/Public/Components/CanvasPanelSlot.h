/*
 * Keeps one canvas child's position, size and stacking number as plain data; the setters store
 * what they are given and do no layout themselves.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "CanvasPanelSlot.generated.h"

UCLASS()
class UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/* A new slot starts at position 0, 0 with a size of 100 by 30. */
	UPROPERTY(EditAnywhere)
	FVector2D Position = FVector2D(0.0, 0.0);
	UPROPERTY(EditAnywhere)
	FVector2D Size = FVector2D(100.0, 30.0);
	UPROPERTY(EditAnywhere)
	int32 ZOrder = 0;

	UFUNCTION(BlueprintCallable)
	void SetPosition(FVector2D InPosition) { Position = InPosition; }
	UFUNCTION(BlueprintCallable)
	FVector2D GetPosition() const { return Position; }
	UFUNCTION(BlueprintCallable)
	void SetSize(FVector2D InSize) { Size = InSize; }
	UFUNCTION(BlueprintCallable)
	FVector2D GetSize() const { return Size; }
	UFUNCTION(BlueprintCallable)
	void SetZOrder(int32 InZOrder) { ZOrder = InZOrder; }
	FString GetDumpDescription() const override;
};
