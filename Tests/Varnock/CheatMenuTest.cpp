// The cheat menu: money for the player through the play level's game mode, the kill button on
// the wave's living and already dead enemies, and nothing at all outside a play level.

#include <gtest/gtest.h>

#include "EventLog.h"
#include "SpawnerShares.h"
#include "TestWorld.h"
#include "Components/Button.h"
#include "Content/ContentLoader.h"
#include "Engine/DataTable.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "TimerManager.h"
#include "UI/CheatMenu.h"
#include "UObject/BlueprintClass.h"

namespace
{
	void SetValue(UObject* Object, const TCHAR* Property, const FString& Value)
	{
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Object, Property, Value, &Error)) << Error;
	}

	class CheatMenuTest : public ::testing::Test
	{
	protected:
		// A wave manager with three spawners (the third one's enemies ignore damage from
		// blueprints), then play with the given game mode and the player character.
		void Start(UClass* GameModeClass, bool bWithWaveManager = true)
		{
			if (bWithWaveManager)
			{
				UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
				Table->RowStruct = FDataWave::StaticStruct();
				FDataWave Row;
				// Slot 0 has two enemies: one waits for the second spawn pass.
				Row.EnemyDatas.EnemyPerSpawners = { Share(2, 0, 0), Share(1, 0, 0), Share(1, 0, 0) };
				Table->AddRow(TEXT("1"), Row);
				Manager = W.Place<AWaveManager>();
				Manager->DataWave = Table;
				UClass* Stubborn = Blueprint::CreateClass(AEnemy::StaticClass(), TEXT("/Temp/BP_CheatTestStubborn"));
				Blueprint::OverrideFunction(Stubborn, FName(TEXT("DamageMe")), [](UObject*, void*) {});
				for (int32 i = 0; i < 3; ++i)
				{
					ASpawner* S = W.Place<ASpawner>();
					S->SetRootComponent(NewObject<USceneComponent>(S));
					S->GetRootComponent()->SetWorldLocation(FVector(0, 300.0 * (i + 1), 0));
					UClass* Kind = i == 2 ? Stubborn : AEnemy::StaticClass();
					S->enemyToSpawn = { Kind, Kind, Kind };
					Manager->InactiveSpawners.Add(S);
				}
			}
			W.StartPlay(GameModeClass, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(W.GetPawn());
			ASSERT_NE(Character, nullptr);
			FString Error;
			UClass* MenuClass = Content::ResolveClass(TEXT("/Game/UI/WBP_TestCheatMenu"), Error);
			ASSERT_NE(MenuClass, nullptr) << Error;
			Menu = CreateWidget<UCheatMenu>(W.GetPlayerController(), MenuClass);
			ASSERT_NE(Menu, nullptr);
			Menu->AddToViewport(0);
		}

		bool Click(const TCHAR* Button) const
		{
			UButton* Found = Menu->WidgetTree->FindWidget<UButton>(FName(Button));
			EXPECT_NE(Found, nullptr) << Button;
			return Found && Found->Click();
		}

		FTestWorld W;
		AWaveManager* Manager = nullptr;
		AVarnockCharacter* Character = nullptr;
		UCheatMenu* Menu = nullptr;
	};

	TEST_F(CheatMenuTest, TheMoneyButtonGivesItsAmountToThePlayer)
	{
		Start(AVarnockGameMode::StaticClass());
		struct FCase
		{
			const TCHAR* Amount;
			int32 Expected;
		};
		// 250 is the layout's amount; 0 still tells the money widget; a negative amount takes.
		for (const FCase& Case : { FCase{ nullptr, 350 }, FCase{ TEXT("0"), 100 }, FCase{ TEXT("-40"), 60 } })
		{
			SCOPED_TRACE(Case.Expected);
			Character->SetMoney(100);
			if (Case.Amount)
			{
				SetValue(Menu, TEXT("moneyToAdd"), Case.Amount);
			}
			FEventLog Log;
			Log.Listen(Character->OnMoneyChanged, TEXT("OnMoneyChanged"));
			EXPECT_TRUE(Click(TEXT("AddMoney_Button")));
			EXPECT_EQ(Character->GetMoney(), Case.Expected);
			EXPECT_EQ(Log.ArgsOf(TEXT("OnMoneyChanged")), TArray<FString>({ FString::FromInt(Case.Expected) }));
		}

		// Shown a second time, the menu does not bind its handler twice.
		Menu->RemoveFromParent();
		Menu->AddToViewport(0);
		SetValue(Menu, TEXT("moneyToAdd"), TEXT("5"));
		Character->SetMoney(0);
		EXPECT_TRUE(Click(TEXT("AddMoney_Button")));
		EXPECT_EQ(Character->GetMoney(), 5);

		// The objective buttons are content's: nothing native happens.
		EXPECT_TRUE(Click(TEXT("HealObjective_Button")));
		EXPECT_TRUE(Click(TEXT("DamageObjective_Button")));
		EXPECT_EQ(Character->GetMoney(), 5);
	}

	// Tracked: an enemy already dead and not yet removed, a tough one, one whose blueprint ignores
	// damage; a fourth waits to be spawned. The wave ends only once all four are gone.
	TEST_F(CheatMenuTest, TheKillButtonHitsEveryTrackedEnemyAndTheWaveEndsWhenNoneIsLeft)
	{
		Start(AVarnockGameMode::StaticClass());
		FEventLog Log;
		Log.Listen(Manager->OnWaveEnded, TEXT("OnWaveEnded"));
		Manager->ActivateSpawner();
		ASSERT_EQ(Manager->AllEnemyActiv.Num(), 3);
		AEnemy* Dead = Manager->AllEnemyActiv[0];
		AEnemy* Tough = Manager->AllEnemyActiv[1];
		AEnemy* Stubborn = Manager->AllEnemyActiv[2];
		SetValue(Tough, TEXT("MaxHp"), TEXT("2000"));
		SetValue(Tough, TEXT("CurrentHp"), TEXT("1500"));
		Log.Listen(Dead->OnDeathDelegate, TEXT("DeadDied"));
		Dead->KillMe();
		ASSERT_EQ(Log.Count(TEXT("DeadDied")), 1);
		IDamageable::Execute_DamageMe(Stubborn, 1000);
		ASSERT_TRUE(IDamageable::Execute_GetIsAlive(Stubborn)) << "its blueprint ignores damage";

		EXPECT_TRUE(Click(TEXT("KillWave_Button")));
		EXPECT_EQ(Log.Count(TEXT("DeadDied")), 1) << "a dead enemy does not die again";
		EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Stubborn));
		EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Tough));
		EXPECT_FLOAT_EQ(IDamageable::Execute_GetHPNormalized(Tough), 0.25f);
		EXPECT_EQ(Manager->AllEnemyActiv.Num(), 3) << "deaths are removed in the next tick";

		W.Tick();
		EXPECT_EQ(Manager->AllEnemyActiv, TArray<AEnemy*>({ Tough }));
		EXPECT_TRUE(Click(TEXT("KillWave_Button")));
		W.Tick();
		EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
		EXPECT_EQ(Log.Count(TEXT("OnWaveEnded")), 0) << "one enemy is still to be spawned";

		W.AdvanceSeconds(Manager->SpawnTimer);
		ASSERT_EQ(Manager->AllEnemyActiv.Num(), 1);
		EXPECT_TRUE(Click(TEXT("KillWave_Button")));
		W.Tick();
		EXPECT_EQ(Log.Count(TEXT("OnWaveEnded")), 1);
	}

	// The money goes through the play level's game mode only; the wave manager is found by its
	// class whatever the game mode.
	TEST_F(CheatMenuTest, UnderAnotherGameModeTheMoneyButtonDoesNothing)
	{
		Start(AGameModeBase::StaticClass());
		Character->SetMoney(100);
		Manager->ActivateSpawner();
		ASSERT_EQ(Manager->AllEnemyActiv.Num(), 3);
		EXPECT_TRUE(Click(TEXT("AddMoney_Button")));
		EXPECT_EQ(Character->GetMoney(), 100);
		EXPECT_TRUE(Click(TEXT("KillWave_Button")));
		EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Manager->AllEnemyActiv[0]));
	}

	TEST_F(CheatMenuTest, WithoutAWaveManagerTheKillButtonDoesNothing)
	{
		Start(AVarnockGameMode::StaticClass(), false);
		EXPECT_TRUE(Click(TEXT("KillWave_Button")));
		EXPECT_TRUE(IsValid(Character));
		EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Character));
	}
}

// The game's own cheat menu layout: four buttons, and a thousand for the player.
TEST(CheatMenuContent, TheGamesLayoutGivesAThousand)
{
	{
		FTestWorld W;
		Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
		W.StartPlay(AVarnockGameMode::StaticClass(), AVarnockCharacter::StaticClass());
		FString Error;
		UClass* MenuClass = Content::ResolveClass(TEXT("/Game/UI/WBP_CheatMenu"), Error);
		ASSERT_NE(MenuClass, nullptr) << Error;
		UCheatMenu* Menu = CreateWidget<UCheatMenu>(W.GetPlayerController(), MenuClass);
		ASSERT_NE(Menu, nullptr);
		Menu->AddToViewport(0);
		for (const TCHAR* Name : { TEXT("AddMoney_Button"), TEXT("KillWave_Button"), TEXT("HealObjective_Button"), TEXT("DamageObjective_Button") })
		{
			EXPECT_NE(Menu->WidgetTree->FindWidget<UButton>(FName(Name)), nullptr) << Name;
		}
		AVarnockCharacter* Character = Cast<AVarnockCharacter>(W.GetPawn());
		ASSERT_NE(Character, nullptr);
		const int32 Before = Character->GetMoney();
		EXPECT_TRUE(Menu->WidgetTree->FindWidget<UButton>(TEXT("AddMoney_Button"))->Click());
		EXPECT_EQ(Character->GetMoney(), Before + 1000);
	}
	Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
}
