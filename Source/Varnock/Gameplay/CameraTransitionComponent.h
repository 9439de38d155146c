#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/Pawn.h"
#include "CameraTransitionComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTransitionDelegate);

// Moves player 0's view to another actor with a timed blend and counts the blend down; at the
// end it can hand a pawn to the player, gives back the input it held and tells its listeners
// once (the handlers of OnTransitionEnd are dropped after each broadcast).
UCLASS()
class UCameraTransitionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCameraTransitionComponent();

	UPROPERTY(BlueprintAssignable)
	FTransitionDelegate OnTransitionEnd;

	// Seconds left of the running transition; none runs at 0 or less. The menu pawn sets it.
	float RemainingTransitionTime = 0.0f;

	// Blends the view to Target over Time seconds. A time of 0 cuts and ends nothing.
	void DoTransition(AActor* Target, float Time);

	// Blends the view to Pawn over Duration seconds with move and look input ignored, then
	// (when PossessPawn) gives the pawn to the player. Refused (false) while a transition runs,
	// unless forced, and without player 0's controller. A duration of 0 or less ends at once.
	UFUNCTION(BlueprintCallable)
	bool DoTransitionToPawn(APawn* Pawn, float Duration, bool PossessPawn, bool ForceTransition);

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	bool IsHoldingInput() const { return bHoldingInput; }

private:
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EViewTargetBlendFunction> BlendFunction = VTBlend_EaseOut;

	UPROPERTY(EditAnywhere)
	float BlendExp = 2.0f;

	UPROPERTY(EditAnywhere)
	bool bLockOutgoing = true;

	// The pawn and possess flag of the last accepted DoTransitionToPawn; kept after the end.
	TWeakObjectPtr<APawn> TransitionPawn;
	bool bPossessTransitionPawn = true;
	// Whether this component holds one count of the controller's move and look ignores.
	bool bHoldingInput = false;
	// Set while the end steps run: a handler that hands over at once does its possession and input
	// steps, and the broadcast under way (which drops every handler afterwards) is not repeated.
	bool bEndingTransition = false;

	// Possession, the input given back, the broadcast and the dropping of its handlers.
	void EndTransition();

	friend class AMenuPawn;
};
