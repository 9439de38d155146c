#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Camera/CameraTypes.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;

// The curve of a blend from one view target to the next.
UENUM()
enum EViewTargetBlendFunction
{
	VTBlend_Linear,
	VTBlend_Cubic,
	VTBlend_EaseIn,
	VTBlend_EaseOut,
	VTBlend_EaseInOut,
	VTBlend_PreBlended,
	VTBlend_MAX,
};

struct FViewTargetTransitionParams
{
	float BlendTime = 0.0f;
	TEnumAsByte<EViewTargetBlendFunction> BlendFunction = VTBlend_Cubic;
	float BlendExp = 2.0f;
	// The view target being left is seen as it was when the blend started.
	bool bLockOutgoing = false;

	// How far along the blend is (0 to 1) after the fraction TimePct of its time.
	float GetBlendAlpha(float TimePct) const;
};

// A view target and the view computed from it.
struct FTViewTarget
{
	TWeakObjectPtr<AActor> Target;
	FMinimalViewInfo POV;
	AActor* GetTarget() const { return Target.Get(); }
};

// A camera fade as it was asked for; the manager keeps every one for tests and the console.
struct FCameraFadeRecord
{
	float FromAlpha = 0.0f;
	float ToAlpha = 0.0f;
	float Duration = 0.0f;
	FLinearColor Color;
	bool bShouldFadeAudio = false;
	bool bHoldWhenFinished = false;
};

// Player 0's view: which actor it is seen from, blends between view targets, and fades. It is
// updated once a frame at the world's camera step, also while the game is paused.
UCLASS()
class APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	// Set up by the player controller that spawns the manager.
	virtual void InitializeFor(APlayerController* PC);
	APlayerController* GetOwningPlayerController() const { return PCOwner.Get(); }

	// A blend time of zero or less cuts at once; a null target means the owning controller.
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	// The target being blended to, else the current one.
	AActor* GetViewTarget() const;
	// The target blended to, or null when no blend runs.
	AActor* GetPendingViewTarget() const { return PendingViewTarget.GetTarget(); }
	bool IsBlending() const { return BlendTimeToGo > 0.0f && PendingViewTarget.Target.IsValid(); }
	const FViewTargetTransitionParams& GetBlendParams() const { return BlendParams; }
	float GetBlendTimeToGo() const { return BlendTimeToGo; }

	// The view of the last update (or the last cut).
	UFUNCTION(BlueprintCallable)
	FRotator GetCameraRotation() const { return CameraCachePOV.Rotation; }
	UFUNCTION(BlueprintCallable)
	FVector GetCameraLocation() const { return CameraCachePOV.Location; }
	const FMinimalViewInfo& GetCameraCacheView() const { return CameraCachePOV; }

	// Fades the view from FromAlpha to ToAlpha (0 clear, 1 the colour) over Duration seconds;
	// unless held, the fade stops once it is complete.
	UFUNCTION(BlueprintCallable)
	virtual void StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio = false, bool bHoldWhenFinished = false);
	UFUNCTION(BlueprintCallable)
	virtual void StopCameraFade();
	const TArray<FCameraFadeRecord>& GetRecordedFades() const { return RecordedFades; }
	// How loud the game's audio is left by the fade: a fade that fades audio takes it down with
	// the picture (silent at full colour); otherwise, and without a fade, it is at full volume.
	float GetFadeAudioVolume() const;

	// The frame's update: the blend goes on, the view is computed, fades advance.
	virtual void UpdateCamera(float DeltaTime);

	UPROPERTY()
	float FadeAmount = 0.0f;
	UPROPERTY()
	FLinearColor FadeColor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
	UPROPERTY()
	bool bEnableFading = false;
	UPROPERTY()
	bool bFadeAudio = false;
	UPROPERTY()
	bool bHoldFadeWhenFinished = false;
	FVector2D FadeAlpha = FVector2D(0.0, 0.0);
	float FadeTime = 0.0f;
	float FadeTimeRemaining = 0.0f;

protected:
	// The view from an actor: its active camera component, else (for a pawn or a controller) its
	// place with the control rotation, else its own place and rotation.
	virtual FMinimalViewInfo CalcViewTargetPOV(AActor* Target, float DeltaTime) const;
	AActor* ResolveTarget(AActor* Target) const;
	void UpdateFade(float DeltaTime);

	TWeakObjectPtr<APlayerController> PCOwner;
	FTViewTarget ViewTarget;
	FTViewTarget PendingViewTarget;
	FViewTargetTransitionParams BlendParams;
	float BlendTimeToGo = 0.0f;
	FMinimalViewInfo CameraCachePOV;
	TArray<FCameraFadeRecord> RecordedFades;
};
