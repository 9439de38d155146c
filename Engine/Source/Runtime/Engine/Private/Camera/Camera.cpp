/*
 * Works out what a player sees on each update. SetViewTarget either cuts to a target or sets up a
 * blend; UpdateCamera counts the blend down, recomputes views through CalcViewTargetPOV and leaves
 * the result in CameraCachePOV. While a blend runs, ViewTarget is the outgoing side and
 * PendingViewTarget the incoming one. The fade keeps its own timer, moved on at the end of the
 * same update. InitializeFor has to come first, as PCOwner is the fallback target.
 */
#include "Camera/CameraComponent.h"
#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

UCameraComponent::UCameraComponent()
{
	bAutoActivate = true;
	// CalcViewTargetPOV passes over inactive cameras, so a new camera has to start active to be
	// seen through.
	bIsActive = true;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	DesiredView.Location = GetComponentLocation();
	DesiredView.Rotation = GetComponentRotation();
	DesiredView.FOV = FieldOfView;
	// Only the rotation is replaced, and only when the owner is a pawn with a controller;
	// otherwise the component's own rotation stands.
	if (bUsePawnControlRotation)
	{
		if (APawn* Pawn = Cast<APawn>(GetOwner()))
		{
			if (AController* Controller = Pawn->GetController())
			{
				DesiredView.Rotation = Controller->GetControlRotation();
			}
		}
	}
}

ACameraActor::ACameraActor()
{
	CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
	// With the camera as root, placing or turning the actor places and turns the view.
	SetRootComponent(CameraComponent);
}

// ---------------------------------------------------------------------------------------------

float FViewTargetTransitionParams::GetBlendAlpha(float TimePct) const
{
	// With BlendExp 2, a T of 0.5 gives 0.25 for EaseIn and 0.75 for EaseOut, while EaseInOut
	// turns 0.25 into 0.125 and 0.75 into 0.875. An unlisted function gives 1, which shows the new
	// target at once.
	const float T = FMath::Clamp(TimePct, 0.0f, 1.0f);
	switch (BlendFunction.GetValue())
	{
	case VTBlend_Linear: return T;
	case VTBlend_Cubic: return FMath::CubicInterp(0.0f, 0.0f, 1.0f, 0.0f, T);
	case VTBlend_EaseIn: return FMath::Pow(T, BlendExp);
	case VTBlend_EaseOut: return 1.0f - FMath::Pow(1.0f - T, BlendExp);
	case VTBlend_EaseInOut:
		return T < 0.5f ? 0.5f * FMath::Pow(2.0f * T, BlendExp) : 1.0f - 0.5f * FMath::Pow(2.0f * (1.0f - T), BlendExp);
	default: return 1.0f;
	}
}

APlayerCameraManager::APlayerCameraManager()
{
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetOwner(PC);
	ViewTarget.Target = PC;
	ViewTarget.POV = CalcViewTargetPOV(PC, 0.0f);
	CameraCachePOV = ViewTarget.POV;
}

AActor* APlayerCameraManager::ResolveTarget(AActor* Target) const
{
	// A null or dying target falls back to the player controller, so asking for no target returns
	// the view to the player.
	return IsValid(Target) ? Target : PCOwner.Get();
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	AActor* Target = ResolveTarget(NewViewTarget);
	if (TransitionParams.BlendTime <= 0.0f)
	{
		// A cut: the new view is seen from now on.
		ViewTarget.Target = Target;
		// The view is computed here and copied to the cache, so that the cut shows without waiting
		// for the next UpdateCamera.
		ViewTarget.POV = CalcViewTargetPOV(Target, 0.0f);
		PendingViewTarget = FTViewTarget();
		BlendTimeToGo = 0.0f;
		BlendParams = TransitionParams;
		CameraCachePOV = ViewTarget.POV;
		return;
	}
	// A blend from what is seen now; a running blend is left where it is.
	if (IsBlending())
	{
		ViewTarget.POV = CameraCachePOV;
		ViewTarget.Target = PendingViewTarget.Target;
	}
	else if (AActor* Current = ViewTarget.GetTarget())
	{
		ViewTarget.POV = CalcViewTargetPOV(Current, 0.0f);
	}
	PendingViewTarget.Target = Target;
	PendingViewTarget.POV = CalcViewTargetPOV(Target, 0.0f);
	BlendParams = TransitionParams;
	BlendTimeToGo = TransitionParams.BlendTime;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
	// The incoming target counts as the view target as soon as its blend starts.
	if (AActor* Pending = PendingViewTarget.GetTarget())
	{
		return Pending;
	}
	return ViewTarget.GetTarget();
}

FMinimalViewInfo APlayerCameraManager::CalcViewTargetPOV(AActor* Target, float DeltaTime) const
{
	FMinimalViewInfo POV;
	if (Target == nullptr)
	{
		return POV;
	}
	// The first active camera component decides the whole view, ahead of any controller or pawn
	// rule below. A null target has already returned the default view.
	for (UActorComponent* C : Target->GetComponentsList())
	{
		UCameraComponent* Camera = Cast<UCameraComponent>(C);
		if (Camera && IsValid(Camera) && Camera->IsActive())
		{
			Camera->GetCameraView(DeltaTime, POV);
			return POV;
		}
	}
	if (AController* Controller = Cast<AController>(Target))
	{
		APawn* Pawn = Controller->GetPawn();
		// A controller is seen from its pawn's place if it has one, but with its own control
		// rotation.
		POV.Location = Pawn ? Pawn->GetActorLocation() : Controller->GetActorLocation();
		POV.Rotation = Controller->GetControlRotation();
		return POV;
	}
	POV.Location = Target->GetActorLocation();
	POV.Rotation = Target->GetActorRotation();
	if (APawn* Pawn = Cast<APawn>(Target))
	{
		if (AController* Controller = Pawn->GetController())
		{
			POV.Rotation = Controller->GetControlRotation();
		}
	}
	return POV;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	if (!ViewTarget.Target.IsValid())
	{
		ViewTarget.Target = PCOwner;
	}
	if (AActor* Pending = PendingViewTarget.GetTarget())
	{
		BlendTimeToGo -= DeltaTime;
		if (BlendTimeToGo <= 0.0f)
		{
			// When the time is up the incoming target becomes the current one, and the branch at
			// the end computes its view directly.
			ViewTarget.Target = Pending;
			PendingViewTarget = FTViewTarget();
			BlendTimeToGo = 0.0f;
		}
	}
	else if (BlendTimeToGo > 0.0f)
	{
		// The target went during the blend: stay on the current one.
		PendingViewTarget = FTViewTarget();
		BlendTimeToGo = 0.0f;
	}

	if (AActor* Pending = PendingViewTarget.GetTarget())
	{
		// With bLockOutgoing the outgoing view stays as SetViewTarget captured it, even if that
		// target moves on.
		if (!BlendParams.bLockOutgoing)
		{
			if (AActor* Current = ViewTarget.GetTarget())
			{
				ViewTarget.POV = CalcViewTargetPOV(Current, DeltaTime);
			}
		}
		PendingViewTarget.POV = CalcViewTargetPOV(Pending, DeltaTime);
		// With a BlendTime of 2.0 and 0.5 to go, the blend is at 0.75. BlendTime is above zero
		// here, because SetViewTarget sets a pending target only for such a blend.
		const float Alpha = BlendParams.GetBlendAlpha(1.0f - BlendTimeToGo / BlendParams.BlendTime);
		CameraCachePOV.Location = FMath::Lerp(ViewTarget.POV.Location, PendingViewTarget.POV.Location, double(Alpha));
		CameraCachePOV.Rotation = FMath::Lerp(ViewTarget.POV.Rotation, PendingViewTarget.POV.Rotation, Alpha);
		CameraCachePOV.FOV = FMath::Lerp(ViewTarget.POV.FOV, PendingViewTarget.POV.FOV, Alpha);
	}
	else
	{
		ViewTarget.POV = CalcViewTargetPOV(ViewTarget.GetTarget(), DeltaTime);
		CameraCachePOV = ViewTarget.POV;
	}
	UpdateFade(DeltaTime);
}

void APlayerCameraManager::StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio, bool bHoldWhenFinished)
{
	FCameraFadeRecord Record;
	Record.FromAlpha = FromAlpha;
	Record.ToAlpha = ToAlpha;
	Record.Duration = Duration;
	Record.Color = Color;
	Record.bShouldFadeAudio = bShouldFadeAudio;
	Record.bHoldWhenFinished = bHoldWhenFinished;
	RecordedFades.Add(Record);

	bEnableFading = true;
	FadeColor = Color;
	FadeAlpha = FVector2D(FromAlpha, ToAlpha);
	FadeTime = Duration;
	FadeTimeRemaining = Duration;
	bFadeAudio = bShouldFadeAudio;
	bHoldFadeWhenFinished = bHoldWhenFinished;
	// Without a duration there is nothing to interpolate, so the final alpha applies at once.
	FadeAmount = Duration > 0.0f ? FromAlpha : ToAlpha;
}

void APlayerCameraManager::StopCameraFade()
{
	bEnableFading = false;
	FadeAmount = 0.0f;
	FadeTimeRemaining = 0.0f;
}

float APlayerCameraManager::GetFadeAudioVolume() const
{
	return (bEnableFading && bFadeAudio) ? 1.0f - FadeAmount : 1.0f;
}

void APlayerCameraManager::UpdateFade(float DeltaTime)
{
	if (!bEnableFading)
	{
		return;
	}
	if (FadeTimeRemaining > 0.0f)
	{
		// A fade from 0 to 1 over 2.0 seconds has 1.5 left after 0.5, so Done and FadeAmount are
		// both 0.25.
		FadeTimeRemaining = FMath::Max(FadeTimeRemaining - DeltaTime, 0.0f);
		const float Done = FadeTime > 0.0f ? 1.0f - FadeTimeRemaining / FadeTime : 1.0f;
		FadeAmount = float(FadeAlpha.X + Done * (FadeAlpha.Y - FadeAlpha.X));
		return;
	}
	// Reached one update after the timer ran out, so the final alpha lasts for an update before a
	// fade that is not held is switched off.
	FadeAmount = float(FadeAlpha.Y);
	if (!bHoldFadeWhenFinished)
	{
		bEnableFading = false;
		FadeAmount = 0.0f;
	}
}

// Kept with the camera code; the rest of the gameplay statics live in GameplayStatics.cpp.
APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->PlayerCameraManager.Get() : nullptr;
}
