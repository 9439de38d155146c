#include "Gameplay/VarnockGameMode.h"

AVarnockGameMode::AVarnockGameMode()
{
}

// Phases, music, fades and the respawn come with the game mode's own work.
void AVarnockGameMode::CameraFadeIn(const float duration)
{
}

void AVarnockGameMode::CameraFadeOut(const float duration)
{
}

void AVarnockGameMode::OnWaveEnded()
{
}

void AVarnockGameMode::OnWaveStarted()
{
}

void AVarnockGameMode::RespawnPlayer()
{
}
