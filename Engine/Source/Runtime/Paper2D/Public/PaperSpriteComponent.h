/*
 * Holds what a sprite is drawn with: the sprite itself, a colour and a material, all editable in
 * content. The setters only replace the stored value.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "PaperSprite.h"
#include "Materials/MaterialInterface.h"
#include "PaperSpriteComponent.generated.h"


// Draws a sprite in the world. It does not collide unless content says so.
UCLASS()
class UPaperSpriteComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UPaperSpriteComponent();

	// Answers true for null and for the sprite already set, so the result does not tell whether
	// anything changed.
	UFUNCTION(BlueprintCallable)
	virtual bool SetSprite(UPaperSprite* NewSprite);
	UFUNCTION(BlueprintCallable)
	UPaperSprite* GetSprite() const { return SourceSprite; }

	UFUNCTION(BlueprintCallable)
	void SetSpriteColor(FLinearColor NewColor) { SpriteColor = NewColor; }
	FLinearColor GetSpriteColor() const { return SpriteColor; }

protected:
	UPROPERTY(EditAnywhere)
	TObjectPtr<UPaperSprite> SourceSprite;

	UPROPERTY(EditAnywhere)
	FLinearColor SpriteColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Material;
};
