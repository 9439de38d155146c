#pragma once

#include "Gameplay/WaveManager.h"

// One spawner's share of a wave: so many classic, sprint and distance enemies.
inline FSpawnerDatas Share(int32 Classic, int32 Sprint, int32 Distance)
{
	FSpawnerDatas D;
	D.TotalToSpawnClassic = Classic;
	D.TotalToSpawnSprint = Sprint;
	D.TotalToSpawnDistance = Distance;
	return D;
}
