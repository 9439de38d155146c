// The level's scenery actors: each is a component of its kind as the root, nothing more.

#include "Engine/PostProcessVolume.h"
#include "Engine/DirectionalLight.h"
#include "Engine/ExponentialHeightFog.h"
#include "Engine/StaticMeshActor.h"
#include "Components/VolumetricCloudComponent.h"

APostProcessVolume::APostProcessVolume()
{
	// A plain scene component is enough to give the actor a transform.
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent")));
}

UDirectionalLightComponent::UDirectionalLightComponent()
{
	// Starting value for each new component; a later assignment replaces it.
	Intensity = 10.0f;
}

ADirectionalLight::ADirectionalLight()
{
	LightComponent = CreateDefaultSubobject<UDirectionalLightComponent>(TEXT("LightComponent"));
	// The component has to be created first. It is then reachable both through LightComponent and
	// as the root, and moving the actor moves the light.
	SetRootComponent(LightComponent);
}

UDirectionalLightComponent* ADirectionalLight::GetComponent() const
{
	// A checked cast, which gives null if the member is empty or holds another kind of component.
	return Cast<UDirectionalLightComponent>(LightComponent.Get());
}

AExponentialHeightFog::AExponentialHeightFog()
{
	Component = CreateDefaultSubobject<UExponentialHeightFogComponent>(TEXT("HeightFogComponent"));
	SetRootComponent(Component);
}

AVolumetricCloud::AVolumetricCloud()
{
	VolumetricCloudComponent = CreateDefaultSubobject<UVolumetricCloudComponent>(TEXT("VolumetricCloudComponent"));
	SetRootComponent(VolumetricCloudComponent);
}

AStaticMeshActor::AStaticMeshActor()
{
	StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComponent"));
	// The mesh is the root itself, so its relative transform is the actor's transform.
	SetRootComponent(StaticMeshComponent);
}
