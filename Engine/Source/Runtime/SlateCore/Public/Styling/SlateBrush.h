#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"
#include "Styling/SlateColor.h"
#include "SlateBrush.generated.h"

// What an image draws: a resource (a texture or a material) at a size, tinted.
USTRUCT()
struct FSlateBrush
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FVector2D ImageSize = FVector2D(32.0, 32.0);

	UPROPERTY(EditAnywhere)
	FSlateColor TintColor;

	// The texture or material drawn; none draws nothing.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UObject> ResourceObject;

	FSlateBrush() = default;

	UObject* GetResourceObject() const { return ResourceObject.Get(); }
	void SetResourceObject(UObject* InResource) { ResourceObject = InResource; }
	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(const FVector2D& InSize) { ImageSize = InSize; }

	bool operator==(const FSlateBrush& O) const
	{
		return ImageSize == O.ImageSize && TintColor == O.TintColor && ResourceObject.Get() == O.ResourceObject.Get();
	}
	bool operator!=(const FSlateBrush& O) const { return !(*this == O); }
};
