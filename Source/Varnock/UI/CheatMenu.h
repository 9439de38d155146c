#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/VerticalBox.h"
#include "CheatMenu.generated.h"

// A testing panel for play levels: one button gives the player money, another kills every enemy
// of the current wave. It reaches the game mode, the player character and the wave manager at
// each click, so it is harmless anywhere else (in the menu level a click does nothing). The two
// objective buttons get their behaviour from content.
UCLASS()
class UCheatMenu : public UUserWidget
{
	GENERATED_BODY()

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UCanvasPanel* CanvasContainer = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UVerticalBox* VerticalContainer = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UButton* AddMoney_Button = nullptr;

	// What the money button gives; a negative amount takes money away.
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 moneyToAdd = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UButton* KillWave_Button = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UButton* HealObjective_Button = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (BindWidget))
	UButton* DamageObjective_Button = nullptr;

public:
	// Gives the play level's player character the amount through its AddMoney.
	UFUNCTION(BlueprintCallable)
	void AddMoney(int32 valueToAdd);

	// The money button's handler: gives moneyToAdd.
	UFUNCTION()
	void AddMoneyButtonEvent();

	// Every enemy the wave manager tracks takes the character base's own 1000 damage, past any
	// blueprint override of its damage. Deaths only queue their enemy for removal, so the list
	// is not changed while it is walked; enemies not spawned yet are not touched.
	UFUNCTION(BlueprintCallable)
	void KillWave();

	void NativeConstruct() override;
};
