#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameUserSettings.h"
#include "TestUserSettings.generated.h"

// Saved settings of several kinds of value, and one property that is not saved.
UCLASS(config = GameUserSettings)
class UTestUserSettings : public UGameUserSettings
{
	GENERATED_BODY()

public:
	UPROPERTY(Config)
	int32 Level = 3;

	UPROPERTY(Config)
	FString Nickname = TEXT("Scout");

	UPROPERTY(Config)
	TArray<FName> Tags;

	UPROPERTY(Config)
	float Volume = 0.8f;

	// Not Config: never written, never read.
	UPROPERTY()
	int32 SessionCount = 0;
};
