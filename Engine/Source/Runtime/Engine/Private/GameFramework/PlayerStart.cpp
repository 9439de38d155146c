/*
 * Gives the actor a plain scene component as its root.
 */
#include "GameFramework/PlayerStart.h"
#include "Components/SceneComponent.h"

APlayerStart::APlayerStart()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}
