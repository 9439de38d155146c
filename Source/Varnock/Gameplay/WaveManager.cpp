#include "Gameplay/WaveManager.h"

AWaveManager::AWaveManager()
{
	PrimaryActorTick.bCanEverTick = true;
}

// The waves themselves come with the spawners.
void AWaveManager::ActivateSpawner()
{
}

void AWaveManager::FreeActiveAiSlot(const AActor* DeadActor)
{
}
