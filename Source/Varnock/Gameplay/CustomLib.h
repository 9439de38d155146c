#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "GameFramework/Actor.h"
#include "CustomLib.generated.h"

// Switches an actor off and on as a whole: its hidden flag, its tick and its collision.
UCLASS()
class UCustomLib : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

private:
	UFUNCTION(BlueprintCallable)
	static void ActivateActor(AActor* Target);

	UFUNCTION(BlueprintCallable)
	static void DeactivateActor(AActor* Target);
};
