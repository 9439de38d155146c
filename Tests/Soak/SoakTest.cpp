// A long session in little: waves of the game's own enemies are spawned, killed with "KillWave",
// and their coins picked up. After each wave the objects alive (by class) and the heap must be
// back where they were after the first waves. VARNOCK_SOAK_WAVES and VARNOCK_SOAK_ENEMIES set
// the size (scripts/soak.sh runs the long one); VARNOCK_SOAK_PRINT prints a line a wave.

#include "TestWorld.h"
#include "Console/EngineConsole.h"
#include "Content/ContentLoader.h"
#include "Engine/DataTable.h"
#include "Gameplay/Coin.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/WaveManager.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerStart.h"
#include "Misc/OutputDevice.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime counts what it handed out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace
{
	int32 EnvInt(const char* Name, int32 Default)
	{
		const char* Value = std::getenv(Name);
		return Value != nullptr && std::atoi(Value) > 0 ? std::atoi(Value) : Default;
	}

	// Bytes handed out by the allocator and not given back.
	size_t HeapInUse()
	{
#if defined(__SANITIZE_ADDRESS__)
		return __sanitizer_get_current_allocated_bytes();
#else
		return mallinfo2().uordblks;
#endif
	}

	long ResidentKiB()
	{
		long Pages = 0, Resident = 0;
		if (FILE* Statm = std::fopen("/proc/self/statm", "r"))
		{
			if (std::fscanf(Statm, "%ld %ld", &Pages, &Resident) != 2)
			{
				Resident = 0;
			}
			std::fclose(Statm);
		}
		return Resident * (sysconf(_SC_PAGESIZE) / 1024);
	}

	std::map<std::string, int32> LiveObjectsByClass()
	{
		std::map<std::string, int32> Counts;
		ForEachObject([&Counts](UObject* O) { ++Counts[std::string(*O->GetClass()->GetName())]; });
		return Counts;
	}

	// What differs between two counts, "Class: before -> after" a line.
	std::string Differences(const std::map<std::string, int32>& Before, const std::map<std::string, int32>& After)
	{
		std::string Out;
		auto Report = [&Out](const std::string& Name, int32 A, int32 B) {
			if (A != B)
			{
				Out += Name + ": " + std::to_string(A) + " -> " + std::to_string(B) + "\n";
			}
		};
		for (const auto& [Name, Count] : Before)
		{
			const auto Found = After.find(Name);
			Report(Name, Count, Found == After.end() ? 0 : Found->second);
		}
		for (const auto& [Name, Count] : After)
		{
			if (Before.count(Name) == 0)
			{
				Report(Name, 0, Count);
			}
		}
		return Out;
	}

	UClass* GameClass(const TCHAR* Path)
	{
		FString Error;
		UClass* Class = Content::ResolveClass(FString(Path), Error);
		EXPECT_NE(Class, nullptr) << Path << ": " << *Error;
		return Class;
	}

	constexpr int32 NumSpawners = 8;
}

TEST(Soak, WavesOfEnemiesAndCoinsLeaveLiveObjectsAndTheHeapAtTheirBaseline)
{
	const int32 Waves = EnvInt("VARNOCK_SOAK_WAVES", 8);
	const int32 Enemies = EnvInt("VARNOCK_SOAK_ENEMIES", 32);
	const bool bPrint = std::getenv("VARNOCK_SOAK_PRINT") != nullptr;
	ASSERT_LE(Enemies, 255) << "a wave counts its enemies in a byte";

	// The game's own content: its enemies, their health bars and coins, its game mode and HUD.
	if (GEngine == nullptr)
	{
		UEngine::Create();
		GEngine->bPrintScreenMessages = false;
	}
	Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) + TEXT("/Content"));
	FTestWorld World(TEXT("/Game/Maps/Soak"));
	World.Place<AActor>(GameClass(TEXT("/Game/Environment/BP_Ground")), FVector(0, 0, -50));
	World.Place<AActor>(APlayerStart::StaticClass(), FVector(0, 0, 100));

	UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
	Table->RowStruct = FDataWave::StaticStruct();
	for (int32 Wave = 1; Wave <= Waves; ++Wave)
	{
		FDataWave Row;
		for (int32 I = 0; I < NumSpawners; ++I)
		{
			FSpawnerDatas Share;
			Share.TotalToSpawnClassic = Enemies / NumSpawners + (I < Enemies % NumSpawners ? 1 : 0);
			Row.EnemyDatas.EnemyPerSpawners.Add(Share);
		}
		Table->AddRow(FName(*FString::FromInt(Wave)), Row);
	}
	AWaveManager* Manager = World.Place<AWaveManager>();
	Manager->DataWave = Table;
	Manager->MaxAIActivated = 255;
	Manager->SpawnTimer = 0.05f;
	UClass* SpawnerClass = GameClass(TEXT("/Game/Gameplay/BP_Spawner"));
	for (int32 I = 0; I < NumSpawners; ++I)
	{
		// On the ground, away from the player.
		Manager->InactiveSpawners.Add(World.Place<ASpawner>(SpawnerClass, FVector(-400, 100.0 * (I - NumSpawners / 2), 0)));
	}
	World.StartPlay(GameClass(TEXT("/Game/Gameplay/BP_VarnockGameMode")));
	ASSERT_NE(World.GetPawn(), nullptr);

	auto Money = [&World] {
		const AVarnockCharacter* Player = Cast<AVarnockCharacter>(World.GetPawn());
		return Player ? Player->GetMoney() : 0;
	};

	std::map<std::string, int32> Baseline;
	size_t BaselineHeap = 0;
	for (int32 Wave = 1; Wave <= Waves; ++Wave)
	{
		Manager->ActivateSpawner();
		for (int32 Frame = 0; Frame < 1200 && (Manager->LeftEnemyToSpawn > 0 || Manager->AllEnemyActiv.Num() < Enemies); ++Frame)
		{
			World.Tick();
		}
		ASSERT_EQ(Manager->AllEnemyActiv.Num(), Enemies) << "wave " << Wave;

		const int32 MoneyBefore = Money();
		FStringOutputDevice Output;
		ASSERT_TRUE(FEngineConsole::Exec(TEXT("KillWave"), Output));
		World.Tick();
		// Every dead enemy left a coin: the player walks onto each.
		for (int32 Frame = 0; Frame < 4 * Enemies; ++Frame)
		{
			const TArray<ACoin*> Coins = World->GetActorsOfClass<ACoin>();
			APawn* Player = World.GetPawn();
			if (Coins.IsEmpty() || Player == nullptr)
			{
				break;
			}
			Player->SetActorLocation(Coins[0]->GetActorLocation());
			if (ACharacter* Walker = Cast<ACharacter>(Player))
			{
				Walker->GetCharacterMovement()->StopMovementImmediately();
			}
			World.Tick();
		}
		EXPECT_TRUE(World->GetActorsOfClass<ACoin>().IsEmpty()) << "wave " << Wave << (World.GetPawn() ? "" : ": no player");
		EXPECT_EQ(Money() - MoneyBefore, 10 * Enemies) << "wave " << Wave << ": a coin of 10 an enemy";
		// The dead enemies' bodies go at the end of their life span.
		World.AdvanceSeconds(2.5);
		EXPECT_TRUE(Manager->AllEnemyActiv.IsEmpty());
		EXPECT_TRUE(World->GetActorsOfClass<AEnemy>().IsEmpty()) << "wave " << Wave;
		CollectGarbage();

		const std::map<std::string, int32> Live = LiveObjectsByClass();
		const size_t Heap = HeapInUse();
		if (bPrint)
		{
			std::printf("wave %d: rss %ld KiB, heap %zu KiB, live objects %d\n", Wave, ResidentKiB(), Heap / 1024, GetNumLiveObjects());
			std::fflush(stdout);
		}
		// The first wave loads what every wave uses, and the heap settles over the next.
		if (Wave == 1)
		{
			Baseline = Live;
		}
		else
		{
			EXPECT_EQ(Differences(Baseline, Live), std::string()) << "wave " << Wave;
		}
		if (Wave == 2)
		{
			BaselineHeap = Heap;
		}
		else if (Wave > 2)
		{
			// Allocator slack and containers that keep their capacity, not a wave's worth.
			EXPECT_LE(Heap, BaselineHeap + 256 * 1024) << "wave " << Wave;
		}
	}
}
