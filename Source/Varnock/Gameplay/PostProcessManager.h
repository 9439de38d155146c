#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Engine/PostProcessVolume.h"
#include "Engine/DirectionalLight.h"
#include "Engine/ExponentialHeightFog.h"
#include "Engine/StaticMeshActor.h"
#include "Components/VolumetricCloudComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NiagaraActor.h"
#include "PostProcessManager.generated.h"

// Where each faded value stood when a fade began.
struct FPostProcessFadeStart
{
	float MainWeight = 1.0f;
	float BattleWeight = 0.0f;
	float LightIntensity = 0.0f;
	float LightTemperature = 0.0f;
	float FogExtinctionScale = 0.5f;
	float CloudStormScale = 0.0f;
	float SkyDomeScale = 1.0f;
};

// Switches the level between its calm look (between waves) and its storm look (during a
// wave). A wave start fades toward the storm, a wave end toward the calm, each over
// FadeDuration seconds and each from whatever the scene shows at that moment, so an event that
// comes in the middle of a fade turns it round smoothly. A fade moves the "Main" (calm) and
// "Battle" (storm) volumes' weights, the sun's intensity and temperature, the fog's volumetric
// extinction, the clouds' "Storm Scale", the sky dome's scale and visibility and the embers.
// Every scene object is set in the level; if any is missing, fades change nothing (and the
// actor keeps ticking). The actor ticks only while a fade runs.
UCLASS()
class APostProcessManager : public AActor
{
	GENERATED_BODY()

public:
	APostProcessManager();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;

private:
	// The volumes by key ("Main" and "Battle"; keys ignore case).
	UPROPERTY(EditAnywhere)
	TMap<FString, TObjectPtr<APostProcessVolume>> PostProcessVolumes;

	// The sun.
	UPROPERTY(EditAnywhere)
	TObjectPtr<ADirectionalLight> DirectionalLight;
	// The sun's light, found at BeginPlay.
	UPROPERTY()
	TObjectPtr<UDirectionalLightComponent> DirectionalLightComponent;

	// The sun as the level set it: the calm ends of the light fades.
	float BaseLightIntensity = 0.0f;
	float BaseLightTemperature = 0.0f;

	// The sun in the storm look.
	UPROPERTY(EditAnywhere)
	float StormLightIntensity = 0.0f;
	UPROPERTY(EditAnywhere)
	float StormLightTemperature = 0.0f;

	UPROPERTY(EditAnywhere)
	TObjectPtr<AExponentialHeightFog> ExponentialHeightFog;
	UPROPERTY()
	TObjectPtr<UExponentialHeightFogComponent> ExponentialHeightFogComponent;

	// The fog's volumetric extinction scale in the storm look; the calm look has 0.5.
	UPROPERTY(EditAnywhere)
	float VolumetricFogExtinctionScale = 0.0f;

	UPROPERTY(EditAnywhere)
	TObjectPtr<AVolumetricCloud> VolumetricCloud;
	// The clouds' own instance of their material, made at BeginPlay.
	UPROPERTY()
	TObjectPtr<UMaterialInstanceDynamic> CloudMaterial;

	// The clouds' "Storm Scale" in the storm look; the calm look has 0.
	UPROPERTY(EditAnywhere)
	float StormScale = 0.0f;

	// The storm sky: shown while fading and in the storm look, hidden once the calm is back.
	UPROPERTY(EditAnywhere)
	TObjectPtr<AStaticMeshActor> SkyDome;

	// The sky dome's uniform scale in the storm look; the calm look has 1.
	UPROPERTY(EditAnywhere)
	float SkyDomeScale = 0.0f;

	// Embers that fly in the storm look.
	UPROPERTY(EditAnywhere)
	TObjectPtr<ANiagaraActor> EmbersParticles;
	UPROPERTY()
	TObjectPtr<UNiagaraComponent> EmbersNiagaraComponent;

	// Length of one fade in seconds.
	UPROPERTY(EditAnywhere)
	float FadeDuration = 0.0f;

	// Progress of the running fade, 0 to 1.
	UPROPERTY(VisibleAnywhere)
	float FadeAlpha = 0.0f;

	// Direction of the running fade: true toward the storm.
	bool bFadeToBattle = false;

	// What the scene showed when the running fade began.
	FPostProcessFadeStart FadeStart;

	// Handlers of the wave manager's wave start and wave end.
	UFUNCTION()
	void FadeToStorm();
	UFUNCTION()
	void FadeToCalm();

	// Starts a fade in the direction given from the scene's current values; nothing without
	// the "Main" volume.
	void StartFade(bool bToBattle);
	void CaptureFadeStart();
	// Applies the running fade at FadeAlpha; ends it at 1.
	void UpdatePostProcess();
	// True when every entry of PostProcessVolumes holds a volume (an empty map counts).
	bool HasValidVolumes() const;
	APostProcessVolume* FindVolume(const TCHAR* Key) const;
	// From the value the fade started at to the end of its direction (the calm value or the
	// storm value).
	float LerpFadeValue(float From, float CalmValue, float StormValue) const;
};
