// The play level's game mode as its blueprint sets it up: the "Start wave" key starts a wave
// only between waves, and the wave-start prompt says so; the player's death fades to black and
// brings the player back at the start after the respawn delay; the objective's fall is a defeat
// that stops the waves and goes back to the menu level.

#include <gtest/gtest.h>

#include "TestShapes.h"
#include "TestWorld.h"
#include "Camera/PlayerCameraManager.h"
#include "Content/ContentLoader.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/Engine.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFlowComponent.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "UI/WaveStartButtonWidget.h"
#include "UObject/BlueprintClass.h"
#include "ContentClass.h"

namespace
{
	class GameFlowTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			AddBlockingBox(World, FVector(0, 0, -50), FVector(4000, 4000, 50));
			Start = World.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(0, 0, 100));
			Objective = World.Place<AKrobbleBase>(AKrobbleBase::StaticClass(), FVector(3000, 0, 0));
			EXPECT_TRUE(Blueprint::SetPropertyByText(Objective, TEXT("CurrentHp"), TEXT("100")));
			// Two spawners far from the player, so the enemies do not reach anyone during a test.
			Waves = World.Place<AWaveManager>();
			Waves->DataWave = LoadObject<UDataTable>(nullptr, TEXT("/Game/Gameplay/DT_Waves"));
			for (int32 I = 0; I < 2; ++I)
			{
				Waves->InactiveSpawners.Add(World.Place<ASpawner>(ClassAt(TEXT("/Game/Gameplay/BP_Spawner")), FVector(-3000, 600.0 * I, 100)));
			}
			World.StartPlay(ClassAt(TEXT("/Game/Gameplay/BP_VarnockGameMode")));
			GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode());
			ASSERT_NE(GameMode, nullptr);
			Flow = GameMode->FindComponentByClass<UGameFlowComponent>();
			ASSERT_NE(Flow, nullptr);
			Player = GameMode->playerCharacter;
			ASSERT_NE(Player, nullptr);
			Camera = UGameplayStatics::GetPlayerCameraManager(World.Get(), 0);
			ASSERT_NE(Camera, nullptr);
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		void TapStartWave()
		{
			World.GetPlayerController()->InputKey(FInputKeyParams(EKeys::Enter, IE_Pressed));
			World.Tick();
			World.GetPlayerController()->InputKey(FInputKeyParams(EKeys::Enter, IE_Released));
			World.Tick();
		}

		// Every enemy of the wave out, then all of them dead; the wave ends in the next tick.
		void WinWave()
		{
			World.AdvanceSeconds(4.0);
			ASSERT_EQ(Waves->LeftEnemyToSpawn, 0);
			for (AEnemy* Enemy : TArray<AEnemy*>(Waves->AllEnemyActiv))
			{
				IDamageable::Execute_DamageMe(Enemy, 1000);
			}
			World.Tick(2);
		}

		float PromptOpacity()
		{
			UWaveStartButtonWidget* Prompt = nullptr;
			GameMode->GetHUD()->WidgetTree->ForEachWidget([&Prompt](UWidget* W) {
				if (UWaveStartButtonWidget* P = Cast<UWaveStartButtonWidget>(W))
				{
					Prompt = P;
				}
			});
			return Prompt ? Prompt->GetRenderOpacity() : -1.0f;
		}

		FTestWorld World;
		APlayerStart* Start = nullptr;
		AKrobbleBase* Objective = nullptr;
		AWaveManager* Waves = nullptr;
		AVarnockGameMode* GameMode = nullptr;
		UGameFlowComponent* Flow = nullptr;
		ACharacterBase* Player = nullptr;
		APlayerCameraManager* Camera = nullptr;
	};
}

TEST_F(GameFlowTest, StartWaveKeyStartsTheNextWaveOnlyBetweenWavesAndThePromptFollows)
{
	// The key is the player's to rebind, under the name the prompt looks for.
	auto* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(World.GetPlayerController()->GetLocalPlayer());
	ASSERT_NE(Subsystem, nullptr);
	World.Tick();
	const FEnhancedActionKeyMapping* StartWave = nullptr;
	const TArray<FEnhancedActionKeyMapping> Mappable = Subsystem->GetAllPlayerMappableActionKeyMappings();
	for (const FEnhancedActionKeyMapping& M : Mappable)
	{
		StartWave = M.GetMappingName() == FName(TEXT("Start wave")) ? &M : StartWave;
	}
	ASSERT_NE(StartWave, nullptr);
	EXPECT_EQ(StartWave->Key, EKeys::Enter);
	EXPECT_NE(StartWave->PlayerMappableOptions.Metadata, nullptr);

	World.AdvanceSeconds(1.0);
	EXPECT_GT(PromptOpacity(), 0.9f) << "a wave can be started";
	EXPECT_EQ(Waves->CurrentWave, 0);

	TapStartWave();
	EXPECT_EQ(Waves->CurrentWave, 1);
	EXPECT_TRUE(Flow->IsWaveRunning());
	EXPECT_EQ(GameMode->GetGamePhase(), EGamePhase::BattlePhase);
	World.AdvanceSeconds(1.0);
	EXPECT_LT(PromptOpacity(), 0.1f) << "hidden during the wave";
	TapStartWave();
	EXPECT_EQ(Waves->CurrentWave, 1) << "no second wave on top of the first";

	WinWave();
	EXPECT_FALSE(Flow->IsWaveRunning());
	World.AdvanceSeconds(1.0);
	EXPECT_GT(PromptOpacity(), 0.9f) << "shown again between waves";
	TapStartWave();
	EXPECT_EQ(Waves->CurrentWave, 2);

	// The wave table has two waves: after the last there is nothing to start.
	WinWave();
	World.AdvanceSeconds(1.0);
	EXPECT_FALSE(Flow->CanStartWave());
	EXPECT_LT(PromptOpacity(), 0.1f);
	TapStartWave();
	EXPECT_EQ(Waves->CurrentWave, 2);
}

TEST_F(GameFlowTest, DeadPlayerComesBackAtTheStartAfterTheDelayBehindAFade)
{
	ASSERT_EQ(GameMode->RespawnDelay, 3.0f);
	Player->SetActorLocation(FVector(-800, 200, 100));
	const int32 FadesBefore = Camera->GetRecordedFades().Num();

	IDamageable::Execute_DamageMe(Player, 10000);
	World.Tick();
	EXPECT_EQ(GameMode->DeathCount, 1.0f);
	ASSERT_EQ(Camera->GetRecordedFades().Num(), FadesBefore + 1);
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 1.0f) << "to black";
	EXPECT_TRUE(Flow->IsAwaitingRespawn());

	World.AdvanceSeconds(2.8);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Player)) << "not before the delay";
	World.AdvanceSeconds(0.4);
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Player));
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Player), 1.0f);
	EXPECT_LT(FVector::Dist2D(Player->GetActorLocation(), Start->GetActorLocation()), 1.0);
	ASSERT_EQ(Camera->GetRecordedFades().Num(), FadesBefore + 2);
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 0.0f) << "and back";
	EXPECT_EQ(GameMode->DeathCount, 1.0f) << "one death is counted once";

	// Falling out of the world is a death too, at full health.
	World->KillZ = -2000.0f;
	Player->SetActorLocation(FVector(-800, 200, -5000));
	World.Tick(2);
	EXPECT_EQ(GameMode->DeathCount, 2.0f);
	World.AdvanceSeconds(3.2);
	EXPECT_FALSE(Flow->IsAwaitingRespawn());
	EXPECT_LT(FVector::Dist2D(Player->GetActorLocation(), Start->GetActorLocation()), 1.0);
	EXPECT_GT(Player->GetActorLocation().Z, 0.0);
}

TEST_F(GameFlowTest, FallenObjectiveIsADefeatThatStopsTheWavesAndGoesBackToTheMenu)
{
	TapStartWave();
	World.Tick();
	const int32 Out = Waves->AllEnemyActiv.Num();
	ASSERT_GT(Out, 0);
	ASSERT_GT(Waves->LeftEnemyToSpawn, 0) << "the wave is still coming";
	const FVector Where = Waves->AllEnemyActiv[0]->GetActorLocation();
	GEngine->ClearOnScreenDebugMessages();

	IDamageable::Execute_DamageMe(Objective, 1000);
	World.Tick();
	EXPECT_TRUE(Flow->IsDefeated());
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 1.0f);
	ASSERT_FALSE(GEngine->ScreenMessages.IsEmpty());
	EXPECT_TRUE(GEngine->ScreenMessages.Last().Message.Contains(TEXT("Defeat")));

	World.AdvanceSeconds(2.5);
	EXPECT_EQ(Waves->AllEnemyActiv.Num(), Out) << "no more enemies come";
	EXPECT_LT(FVector::Dist2D(Waves->AllEnemyActiv[0]->GetActorLocation(), Where), 100.0) << "and those out stand";
	EXPECT_LT(PromptOpacity(), 0.1f);
	TapStartWave();
	EXPECT_EQ(Waves->CurrentWave, 1) << "a lost level starts no wave";
	EXPECT_TRUE(World->GetMapName().Contains(TEXT("TestMap")));

	World.AdvanceSeconds(1.0);
	EXPECT_TRUE(World->GetMapName().Contains(TEXT("MainMenu"))) << World->GetMapName();
}

TEST_F(GameFlowTest, NoRespawnAfterADefeat)
{
	IDamageable::Execute_DamageMe(Player, 10000);
	World.Tick();
	IDamageable::Execute_DamageMe(Objective, 1000);
	World.AdvanceSeconds(2.9);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Player)) << "the respawn is called off";
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 1.0f) << "the view stays black";
}
