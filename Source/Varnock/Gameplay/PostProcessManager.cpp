/*
 * Fades the level's lighting, fog, clouds, sky dome and post process weights between a calm and a
 * storm look. BeginPlay collects the components, remembers the sun's calm values and binds the
 * wave events. A wave event goes through StartFade, which records the scene's present values and
 * turns ticking on. Each tick then advances FadeAlpha, and UpdatePostProcess blends from the
 * recorded values to the ends of the chosen direction, turning ticking off once FadeAlpha reaches
 * 1.
 */
#include "Gameplay/PostProcessManager.h"
#include "Gameplay/WaveManager.h"
#include "Engine/Engine.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>

namespace
{
	const FName StormScaleParameter(TEXT("Storm Scale"));
	// The calm ends that the level does not set.
	constexpr float CalmFogExtinctionScale = 0.5f;
	constexpr float CalmCloudStormScale = 0.0f;
	constexpr float CalmSkyDomeScale = 1.0f;
}

APostProcessManager::APostProcessManager()
{
	PrimaryActorTick.bCanEverTick = true;
}

void APostProcessManager::BeginPlay()
{
	Super::BeginPlay();
	// The actor can tick but stays idle until StartFade turns ticking on.
	SetActorTickEnabled(false);

	if (GetWorld() != nullptr)
	{
		if (AWaveManager* WaveManager = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(this, AWaveManager::StaticClass())))
		{
			WaveManager->OnWaveStarted.AddUniqueDynamic(this, &APostProcessManager::FadeToStorm);
			WaveManager->OnWaveEnded.AddUniqueDynamic(this, &APostProcessManager::FadeToCalm);
		}
	}

	if (IsValid(VolumetricCloud))
	{
		if (UVolumetricCloudComponent* Cloud = Cast<UVolumetricCloudComponent>(VolumetricCloud->GetComponentByClass(UVolumetricCloudComponent::StaticClass())))
		{
			// The fade writes a scalar parameter each tick. A dynamic instance keeps that change
			// to this cloud instead of the material it was created from.
			CloudMaterial = UMaterialInstanceDynamic::Create(Cloud->GetMaterial(), this);
			Cloud->SetMaterial(CloudMaterial);
		}
	}

	if (IsValid(DirectionalLight))
	{
		DirectionalLightComponent = Cast<UDirectionalLightComponent>(DirectionalLight->GetComponentByClass(UDirectionalLightComponent::StaticClass()));
		if (DirectionalLightComponent)
		{
			// Read before any fade has altered the light; later the component may hold storm or
			// halfway values, which would be wrong as the calm end.
			BaseLightIntensity = DirectionalLightComponent->Intensity;
			BaseLightTemperature = DirectionalLightComponent->Temperature;
		}
	}

	if (IsValid(ExponentialHeightFog))
	{
		ExponentialHeightFogComponent = ExponentialHeightFog->GetComponent();
	}

	if (IsValid(EmbersParticles))
	{
		EmbersNiagaraComponent = EmbersParticles->GetNiagaraComponent();
	}
}

void APostProcessManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// With a FadeDuration of 2 seconds, a frame of 0.5 seconds adds 0.25, so four such frames
	// finish the fade. A duration of 0 gives an infinite step, which the clamp turns into a fade
	// finished in one tick.
	const float Step = DeltaSeconds / FadeDuration;
	const float Alpha = FMath::Clamp(FadeAlpha + Step, 0.0f, 1.0f);
	// A frame of 0 seconds with a duration of 0 divides 0 by 0; a NaN that gets through the clamp
	// is replaced by 0 so that it cannot spread to the scene's values.
	FadeAlpha = std::isnan(Alpha) ? 0.0f : Alpha;
	UpdatePostProcess();
}

void APostProcessManager::FadeToStorm()
{
	StartFade(true);
}

void APostProcessManager::FadeToCalm()
{
	StartFade(false);
}

void APostProcessManager::StartFade(bool bToBattle)
{
	if (GEngine != nullptr)
	{
		GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Green, TEXT("FadePostProcess"));
	}
	if (FindVolume(TEXT("Main")) == nullptr)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, TEXT("Main post process volume not found"));
		}
		return;
	}

	bFadeToBattle = bToBattle;
	if (IsValid(EmbersNiagaraComponent) && IsValid(SkyDome))
	{
		if (bFadeToBattle)
		{
			EmbersNiagaraComponent->Activate(false);
		}
		else
		{
			EmbersNiagaraComponent->Deactivate();
		}
		// The dome is shown in both directions, because its scale has to be seen changing on the
		// way to the calm look too; UpdatePostProcess hides it only when that fade is over.
		SkyDome->GetStaticMeshComponent()->SetVisibility(true);
	}

	// Taken before the next tick writes anything, so a fade that interrupts another continues from
	// the halfway values.
	CaptureFadeStart();
	// A fade that turns round starts its progress anew and so takes the full FadeDuration, however
	// little is left to cover.
	FadeAlpha = 0.0f;
	SetActorTickEnabled(true);
}

void APostProcessManager::CaptureFadeStart()
{
	// Anything missing keeps the calm end; the fade then changes nothing anyway.
	FadeStart = FPostProcessFadeStart();
	// The struct's own default for the light is 0, so the level's values are put in first and
	// replaced below when the component is there.
	FadeStart.LightIntensity = BaseLightIntensity;
	FadeStart.LightTemperature = BaseLightTemperature;
	if (APostProcessVolume* Main = FindVolume(TEXT("Main")))
	{
		FadeStart.MainWeight = Main->BlendWeight;
	}
	if (APostProcessVolume* Battle = FindVolume(TEXT("Battle")))
	{
		FadeStart.BattleWeight = Battle->BlendWeight;
	}
	if (IsValid(DirectionalLightComponent))
	{
		FadeStart.LightIntensity = DirectionalLightComponent->Intensity;
		FadeStart.LightTemperature = DirectionalLightComponent->Temperature;
	}
	if (IsValid(ExponentialHeightFogComponent))
	{
		FadeStart.FogExtinctionScale = ExponentialHeightFogComponent->VolumetricFogExtinctionScale;
	}
	if (IsValid(CloudMaterial))
	{
		float Value = CalmCloudStormScale;
		// When the material has no such parameter the call returns false and the default start of
		// 0 stays.
		if (CloudMaterial->GetScalarParameterValue(StormScaleParameter, Value))
		{
			FadeStart.CloudStormScale = Value;
		}
	}
	if (IsValid(SkyDome))
	{
		// One axis is enough, as UpdatePostProcess writes the same scale to all three.
		FadeStart.SkyDomeScale = float(SkyDome->GetActorScale3D().X);
	}
}

void APostProcessManager::UpdatePostProcess()
{
	APostProcessVolume* Main = FindVolume(TEXT("Main"));
	APostProcessVolume* Battle = FindVolume(TEXT("Battle"));
	// All or nothing: checking everything before the first write keeps the scene from being left
	// half faded when one object is missing.
	if (!HasValidVolumes() || !IsValid(DirectionalLightComponent) || !IsValid(ExponentialHeightFogComponent) || !IsValid(CloudMaterial) ||
		!IsValid(SkyDome) || !IsValid(EmbersNiagaraComponent) || Main == nullptr || Battle == nullptr)
	{
		return;
	}

	Main->BlendWeight = LerpFadeValue(FadeStart.MainWeight, 1.0f, 0.0f);
	Battle->BlendWeight = LerpFadeValue(FadeStart.BattleWeight, 0.0f, 1.0f);
	DirectionalLightComponent->SetIntensity(LerpFadeValue(FadeStart.LightIntensity, BaseLightIntensity, StormLightIntensity));
	DirectionalLightComponent->SetTemperature(LerpFadeValue(FadeStart.LightTemperature, BaseLightTemperature, StormLightTemperature));
	ExponentialHeightFogComponent->SetVolumetricFogExtinctionScale(
		LerpFadeValue(FadeStart.FogExtinctionScale, CalmFogExtinctionScale, VolumetricFogExtinctionScale));
	CloudMaterial->SetScalarParameterValue(StormScaleParameter, LerpFadeValue(FadeStart.CloudStormScale, CalmCloudStormScale, StormScale));
	const float Scale = LerpFadeValue(FadeStart.SkyDomeScale, CalmSkyDomeScale, SkyDomeScale);
	SkyDome->SetActorScale3D(FVector(Scale, Scale, Scale));

	// Reached after this tick's values were written at full progress, so the scene is at its end
	// values before ticking stops.
	if (FadeAlpha >= 1.0f)
	{
		SetActorTickEnabled(false);
		if (bFadeToBattle)
		{
			EmbersNiagaraComponent->Activate(false);
		}
		else
		{
			EmbersNiagaraComponent->Deactivate();
		}
		SkyDome->GetStaticMeshComponent()->SetVisibility(bFadeToBattle);
	}
}

bool APostProcessManager::HasValidVolumes() const
{
	// Checks entries under other keys as well, so an empty extra entry holds back the fade even
	// when "Main" and "Battle" are set.
	for (const auto& Entry : PostProcessVolumes)
	{
		if (!IsValid(Entry.Value))
		{
			return false;
		}
	}
	return true;
}

APostProcessVolume* APostProcessManager::FindVolume(const TCHAR* Key) const
{
	const TObjectPtr<APostProcessVolume>* Found = PostProcessVolumes.Find(FString(Key));
	// An absent key, an unset entry and a volume being destroyed all come back as null, so callers
	// need only one check.
	return Found != nullptr && IsValid(*Found) ? Found->Get() : nullptr;
}

float APostProcessManager::LerpFadeValue(float From, float CalmValue, float StormValue) const
{
	const float To = bFadeToBattle ? StormValue : CalmValue;
	// For example, the main weight fading from 1 to 0 stands at 0.6 when FadeAlpha is 0.4. If a
	// calm fade begins there, From is 0.6 and To is 1, which gives 0.8 halfway.
	return From + (To - From) * FadeAlpha;
}
