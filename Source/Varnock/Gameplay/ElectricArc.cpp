#include "Gameplay/ElectricArc.h"

AElectricArc::AElectricArc()
{
	PrimaryActorTick.bCanEverTick = false;
	// No root of its own: the first scene component made becomes it.
	startPos = CreateDefaultSubobject<USceneComponent>(TEXT("Starting Position"));
	startPos->SetupAttachment(RootComponent);
	endPos = CreateDefaultSubobject<USceneComponent>(TEXT("Ending Position"));
	endPos->SetupAttachment(RootComponent);
	niagaraComponent = CreateDefaultSubobject<UNiagaraComponent>(TEXT("NiagaraSystem"));
	niagaraComponent->SetupAttachment(startPos);
}

void AElectricArc::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
