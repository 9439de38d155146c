/*
 * Turns two button clicks into direct calls on gameplay actors. Money goes through the game mode
 * to the character it holds, while the kill button walks the wave manager's list of enemies.
 * Nothing is cached between clicks, so a missing actor or a failed cast simply ends that click.
 */
#include "UI/CheatMenu.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "Kismet/GameplayStatics.h"

void UCheatMenu::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (AddMoney_Button)
	{
		// A widget can be constructed more than once; adding uniquely keeps one binding, where a
		// second would give the money twice per click.
		AddMoney_Button->OnClicked.AddUniqueDynamic(this, &UCheatMenu::AddMoneyButtonEvent);
	}
	if (KillWave_Button)
	{
		KillWave_Button->OnClicked.AddUniqueDynamic(this, &UCheatMenu::KillWave);
	}
}

void UCheatMenu::AddMoney(int32 valueToAdd)
{
	AVarnockGameMode* GameMode = Cast<AVarnockGameMode>(UGameplayStatics::GetGameMode(GetWorld()));
	if (GameMode == nullptr)
	{
		return;
	}
	AVarnockCharacter* Character = Cast<AVarnockCharacter>(GameMode->playerCharacter);
	if (Character == nullptr)
	{
		return;
	}
	Character->AddMoney(valueToAdd);
}

void UCheatMenu::AddMoneyButtonEvent()
{
	AddMoney(moneyToAdd);
}

void UCheatMenu::KillWave()
{
	AWaveManager* WaveManager = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(GetWorld(), AWaveManager::StaticClass()));
	if (WaveManager == nullptr)
	{
		return;
	}
	for (int32 i = 0; i < WaveManager->AllEnemyActiv.Num(); ++i)
	{
		AEnemy* Enemy = WaveManager->AllEnemyActiv[i];
		if (IsValid(Enemy))
		{
			Enemy->ACharacterBase::DamageMe_Implementation(1000);
		}
	}
}
