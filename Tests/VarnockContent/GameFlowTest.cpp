// The play level's game mode as its blueprint sets it up: the "Start wave" key starts a wave
// only between waves, and the wave-start prompt says so; the player's death fades to black,
// takes the player's keys away and brings the player back at the start after the respawn delay,
// without giving the keys back in the middle of a cutscene; the objective's fall is a defeat that
// stops the waves, leaves the player the pause key only and goes back to the menu level.

#include <gtest/gtest.h>

#include "TestShapes.h"
#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Camera/PlayerCameraManager.h"
#include "Construction/ConstructionComponent.h"
#include "Content/ContentLoader.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/Engine.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFlowComponent.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/CutsceneManager.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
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
			PlaceMore();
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
			Hero = Cast<AVarnockCharacter>(Player);
			ASSERT_NE(Hero, nullptr);
			Camera = UGameplayStatics::GetPlayerCameraManager(World.Get(), 0);
			ASSERT_NE(Camera, nullptr);
		}

		void TearDown() override { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// Actors a test adds to the level, placed before play begins.
		virtual void PlaceMore() {}

		// A key held for one frame.
		void Tap(const FKey& Key)
		{
			World.GetPlayerController()->InputKey(FInputKeyParams(Key, IE_Pressed));
			World.Tick();
			World.GetPlayerController()->InputKey(FInputKeyParams(Key, IE_Released));
			World.Tick();
		}

		void TapStartWave() { Tap(EKeys::Enter); }

		// Which of the hero's keys did what they do when tapped now: the attack swings the sword,
		// the jump leaves the ground, the construction key opens construction mode. What a key did
		// is undone before the next one, so that each is looked at alone.
		FString KeysThatAct()
		{
			TArray<FString> Acted;
			UAnimInstance* Anim = Hero->GetMesh()->GetAnimInstance();
			const TArray<UAnimMontage*>& Attacks = ReflectedMember<TArray<UAnimMontage*>>(Hero, TEXT("mAllAttackMontage"));
			UConstructionComponent* Construction = Hero->GetConstructionComponent();
			if (Anim == nullptr || Attacks.IsEmpty() || Construction == nullptr)
			{
				ADD_FAILURE() << "the hero has no animation, attacks or construction";
				return FString();
			}

			Tap(EKeys::LeftMouseButton);
			if (Anim->Montage_IsPlaying(Attacks[0]))
			{
				Acted.Add(TEXT("attack"));
				Anim->Montage_Stop(0.0f, Attacks[0]);
				World.Tick();
			}
			Tap(EKeys::SpaceBar);
			World.Tick();
			if (Hero->GetCharacterMovement()->IsFalling())
			{
				Acted.Add(TEXT("jump"));
				for (int32 Frame = 0; Frame < 300 && Hero->GetCharacterMovement()->IsFalling(); ++Frame)
				{
					World.Tick();
				}
			}
			Tap(EKeys::B);
			if (Construction->bIsConstructionModeActive)
			{
				Acted.Add(TEXT("construction"));
				Construction->DeactivateConstructionMode();
			}
			return FString::Join(Acted, TEXT(" "));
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
		AVarnockCharacter* Hero = nullptr;
		APlayerCameraManager* Camera = nullptr;
	};

	const FString AllKeys = TEXT("attack jump construction");

	// The level has the content's cutscene manager and three cutscenes beside the opening-less
	// level (none is called "Intro", so the level starts with the player in control).
	class GameFlowCutsceneTest : public GameFlowTest
	{
	protected:
		void PlaceMore() override
		{
			for (const TCHAR* Name : {TEXT("LevelSequence_Story1"), TEXT("LevelSequence_Story2"), TEXT("LevelSequence_Story3")})
			{
				ALevelSequenceActor* Actor = World.Place<ALevelSequenceActor>(ALevelSequenceActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(Name));
				Actor->LevelSequenceAsset = LoadObject<ULevelSequence>(nullptr, TEXT("/Game/Cinematics/LS_Intro"));
				Cutscenes.Add(Actor);
			}
			Manager = World.Place<ACutsceneManager>(ClassAt(TEXT("/Game/Cinematics/BP_CutsceneManager")));
		}

		bool AnyCutscenePlays() const
		{
			return Cutscenes.ContainsByPredicate([](ALevelSequenceActor* Cutscene) { return Cutscene->GetSequencePlayer()->IsPlaying(); });
		}

		ACutsceneManager* Manager = nullptr;
		TArray<ALevelSequenceActor*> Cutscenes;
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

	APlayerController* Controller = World.GetPlayerController();
	// The player looks away before dying.
	Controller->SetControlRotation(FRotator(-20.0, Start->GetActorRotation().Yaw + 150.0, 0.0));
	EXPECT_EQ(KeysThatAct(), AllKeys) << "alive, the hero has every key";
	UConstructionComponent* Construction = Hero->GetConstructionComponent();
	Construction->ActivateConstructionMode();
	ASSERT_TRUE(Construction->bIsConstructionModeActive);

	IDamageable::Execute_DamageMe(Player, 10000);
	World.Tick();
	EXPECT_EQ(GameMode->DeathCount, 1.0f);
	ASSERT_EQ(Camera->GetRecordedFades().Num(), FadesBefore + 1);
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 1.0f) << "to black";
	EXPECT_TRUE(Flow->IsAwaitingRespawn());
	EXPECT_FALSE(Construction->bIsConstructionModeActive) << "construction put away";
	if (Construction->bIsConstructionModeActive)
	{
		// So that the keys below are looked at alone.
		Construction->DeactivateConstructionMode();
	}
	EXPECT_FALSE(Controller->InputEnabled());
	EXPECT_TRUE(Controller->IsMoveInputIgnored());
	EXPECT_EQ(KeysThatAct(), FString()) << "the dead hero neither fights nor builds";

	World.AdvanceSeconds(2.5);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Player)) << "not before the delay";
	World.AdvanceSeconds(0.4);
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Player));
	EXPECT_TRUE(Controller->InputEnabled());
	EXPECT_FALSE(Controller->IsMoveInputIgnored());
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Player), 1.0f);
	EXPECT_LT(FVector::Dist2D(Player->GetActorLocation(), Start->GetActorLocation()), 1.0);
	EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw - Player->GetActorRotation().Yaw), 0.0, 0.01)
		<< "the view is behind the character again";
	ASSERT_EQ(Camera->GetRecordedFades().Num(), FadesBefore + 2);
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 0.0f) << "and back";
	EXPECT_EQ(GameMode->DeathCount, 1.0f) << "one death is counted once";
	EXPECT_EQ(KeysThatAct(), AllKeys) << "the keys are back";

	// Falling out of the world is a death too, at full health.
	World->KillZ = -2000.0f;
	Player->SetActorLocation(FVector(-800, 200, -5000));
	World.Tick(2);
	EXPECT_EQ(GameMode->DeathCount, 2.0f);
	World.AdvanceSeconds(3.2);
	EXPECT_FALSE(Flow->IsAwaitingRespawn());
	EXPECT_LT(FVector::Dist2D(Player->GetActorLocation(), Start->GetActorLocation()), 1.0);
	EXPECT_GT(Player->GetActorLocation().Z, 0.0);
	EXPECT_TRUE(Controller->InputEnabled());
}

// A cutscene turns the player's keys off and on as it starts and ends; a death in its course
// keeps them off until the respawn, and a respawn in its course leaves them to the cutscene's end.
TEST_F(GameFlowCutsceneTest, TheKeysComeBackAtTheRespawnOrAtTheEndOfACutsceneThenPlaying)
{
	struct FCase
	{
		const TCHAR* Cutscene;
		double StartsAfterDeath; // seconds; less than zero: the player dies during it
		float PlayRate; // the cutscene lasts 6 s at 1
		bool bKeysAtTheRespawn;
	};
	const FCase Cases[] = {
		{TEXT("Story1"), -0.5, 3.0f, true}, // ends 1.5 s after the death
		{TEXT("Story2"), -0.5, 1.0f, false}, // ends 5.5 s after the death
		{TEXT("Story3"), 1.0, 1.0f, false}, // starts while the player is dead, ends 7 s after
	};
	APlayerController* Controller = World.GetPlayerController();
	World.Tick(2);
	ASSERT_TRUE(Controller->InputEnabled()) << "the level has no opening";
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "cutscene " << FString(Case.Cutscene));
		double Now = 0.0;
		auto At = [&](double Seconds) {
			World.AdvanceSeconds(Seconds - Now);
			Now = Seconds;
		};
		const auto PlayCutscene = [&] {
			Manager->PlayCutscene(Case.Cutscene, true, Case.PlayRate);
			World.Tick();
			ASSERT_FALSE(Controller->InputEnabled()) << "the cutscene plays";
		};
		Now = Case.StartsAfterDeath < 0.0 ? Case.StartsAfterDeath : 0.0;
		if (Case.StartsAfterDeath < 0.0)
		{
			PlayCutscene();
			At(0.0);
		}
		IDamageable::Execute_DamageMe(Player, 10000);
		World.Tick();
		if (Case.StartsAfterDeath >= 0.0)
		{
			At(Case.StartsAfterDeath);
			PlayCutscene();
		}
		At(2.5);
		EXPECT_FALSE(Controller->InputEnabled()) << "dead";
		if (!AnyCutscenePlays())
		{
			// (During a cutscene the jump key is its skip key.)
			EXPECT_EQ(KeysThatAct(), FString()) << "dead, after the cutscene";
		}
		At(3.3);
		ASSERT_TRUE(IDamageable::Execute_GetIsAlive(Player));
		ASSERT_EQ(AnyCutscenePlays(), !Case.bKeysAtTheRespawn);
		EXPECT_EQ(Controller->InputEnabled(), Case.bKeysAtTheRespawn) << "at the respawn";
		At(7.5);
		EXPECT_TRUE(Controller->InputEnabled()) << "after the respawn and the cutscene";
		EXPECT_FALSE(Controller->IsMoveInputIgnored());
		EXPECT_EQ(KeysThatAct(), AllKeys);
	}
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

	UConstructionComponent* Construction = Hero->GetConstructionComponent();
	Construction->ActivateConstructionMode();
	ASSERT_TRUE(Construction->bIsConstructionModeActive);

	IDamageable::Execute_DamageMe(Objective, 1000);
	World.Tick();
	EXPECT_TRUE(Flow->IsDefeated());
	EXPECT_EQ(Camera->GetRecordedFades().Last().ToAlpha, 1.0f);
	ASSERT_FALSE(GEngine->ScreenMessages.IsEmpty());
	EXPECT_TRUE(GEngine->ScreenMessages.Last().Message.Contains(TEXT("Defeat")));

	// The player keeps the pause key only.
	APlayerController* Controller = World.GetPlayerController();
	EXPECT_FALSE(Construction->bIsConstructionModeActive) << "construction put away";
	if (Construction->bIsConstructionModeActive)
	{
		Construction->DeactivateConstructionMode();
	}
	EXPECT_TRUE(Controller->IsMoveInputIgnored());
	EXPECT_TRUE(Controller->IsLookInputIgnored());
	EXPECT_EQ(KeysThatAct(), FString());
	Tap(EKeys::Escape);
	EXPECT_TRUE(World->IsPaused()) << "the pause menu opens";
	Tap(EKeys::Escape);
	EXPECT_FALSE(World->IsPaused()) << "and closes";
	ASSERT_TRUE(World->GetMapName().Contains(TEXT("TestMap"))) << "still in the lost level";

	World.AdvanceSeconds(2.3);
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
