/*
 * Ties the bar to the pawn player 0 has at construction; without a suitable pawn it stays unbound.
 */
#include "UI/PlayerHealthBarWidget.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/Damageable.h"
#include "Kismet/GameplayStatics.h"

void UPlayerHealthBarWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	ACharacterBase* Character = Controller ? Cast<ACharacterBase>(Controller->GetPawn()) : nullptr;
	// Asking the class also accepts an interface added in Blueprint, which a C++ cast would miss.
	if (Character == nullptr || !Character->GetClass()->ImplementsInterface(UDamageable::StaticClass()))
	{
		return;
	}
	Character->OnHpUpdateDelegate.AddUniqueDynamic(this, &UPlayerHealthBarWidget::UpdateHealthBar);
	BindToOwnerHealth(Character);
}
