#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "CutsceneSkipComponent.generated.h"

// What the level's cutscene manager does beyond playing cutscenes when asked (its blueprint adds
// this component):
// - the level's opening cutscene plays as the level starts, in the first frame, once the HUD is
//   up, so the HUD goes away with the player's input; until it plays, the player's input is off
//   already, and a skip key pressed then skips it as soon as it starts;
// - while any cutscene of the level plays, whoever started it, the skip key (SkipMappingContext,
//   over the game's own keys) skips the one the manager started last, as far as that one may be
//   skipped. The key reaches the manager even though the cutscene has turned the player's input
//   off; between cutscenes the key is not there.
UCLASS()
class UCutsceneSkipComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UCutsceneSkipComponent();

	// The opening, found by name as the manager finds cutscenes; none when empty.
	UPROPERTY(EditAnywhere)
	FString OpeningCutscene = TEXT("Intro");
	UPROPERTY(EditAnywhere)
	bool bCanSkipOpening = true;

	// Applied to player 0 while a cutscene plays; maps the skip keys to SkipAction.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputMappingContext> SkipMappingContext;
	UPROPERTY(EditAnywhere)
	int32 SkipMappingPriority = 10;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UInputAction> SkipAction;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	void PlayOpening();
	// The skip key: skips the cutscene playing, or the opening that is about to play.
	void Skip();
	// The skip key applied while a cutscene plays, and taken away when none does.
	void FollowCutscenes();

	bool bOpeningPending = false;
	bool bSkipPending = false;
};
