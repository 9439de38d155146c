#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Styling/SlateColor.h"
#include "Button.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonPressedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonReleasedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonHoverEvent);

// A clickable area around one child.
UCLASS()
class UButton : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FOnButtonClickedEvent OnClicked;
	UPROPERTY(BlueprintAssignable)
	FOnButtonPressedEvent OnPressed;
	UPROPERTY(BlueprintAssignable)
	FOnButtonReleasedEvent OnReleased;
	UPROPERTY(BlueprintAssignable)
	FOnButtonHoverEvent OnHovered;
	UPROPERTY(BlueprintAssignable)
	FOnButtonHoverEvent OnUnhovered;

	UPROPERTY(EditAnywhere)
	FLinearColor BackgroundColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	// A click by the player: pressed, released, clicked. A disabled button takes none, nor one
	// that is not drawn: hidden or collapsed itself, or under a hidden panel or an inactive page.
	// False when the click was not taken.
	bool Click();
	// The pointer moving onto or off the button.
	void Hover(bool bInHovered);

	UFUNCTION(BlueprintCallable)
	void SetBackgroundColor(FLinearColor InColor) { BackgroundColor = InColor; }
};
