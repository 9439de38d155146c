/*
 * Drives the health of two damageable actors in a test world: the objective base mostly through
 * the console commands DamageObjective and HealObjective, the door through direct IDamageable
 * calls. Delegates and a blueprint override write lines into the shared Log(), and the tests
 * compare that log, joined into one string, and the reflected CurrentHp with exact values. The
 * commands exist only between the start of play and the destruction of the base that holds them,
 * so the console tests place a base and start play before sending a line.
 */
#include "CombatTestSupport.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/LittleDoor.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

using namespace CombatTest;

namespace
{
	// The result tells whether the console knew the command, not whether health changed: healing a
	// full base still gives true, and a command that went away with its base gives false.
	bool RunCommand(FTestWorld& World, const TCHAR* Line)
	{
		FStringOutputDevice Out;
		return IConsoleManager::Get().ProcessUserConsoleInput(Line, Out, World.Get());
	}
}

TEST(KrobbleBase, ConsoleCommandsHealAndDamageTheLivingBaseWhileItPlays)
{
	FTestWorld World;
	AKrobbleBase* Base = World.Place<AKrobbleBase>(AKrobbleBase::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("Base")));
	AKrobbleBase* Other = World.Place<AKrobbleBase>();
	UObject* Listener = NewListener();
	Listen(Base->OnHpUpdateDelegate, Listener, TEXT("OnHp"));
	Listen(Base->OnDeathDelegate, Listener, TEXT("OnDeath"));
	EXPECT_EQ(IConsoleManager::Get().FindConsoleCommand(TEXT("DamageObjective")), nullptr) << "registered only once play begins";
	World.StartPlay();
	// The first base holds the names; a second base going away leaves them to it.
	Other->Destroy();
	ASSERT_NE(IConsoleManager::Get().FindConsoleCommand(TEXT("HealObjective")), nullptr);
	EXPECT_STREQ(IConsoleManager::Get().FindConsoleObject(TEXT("HealObjective"))->GetHelp(), TEXT(""));

	// The constructor's health: 1 of 100, alive.
	EXPECT_NEAR(IDamageable::Execute_GetHPNormalized(Base), 0.01f, 1e-6);
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Base));
	EXPECT_FALSE(IDamageable::Execute_IsInvulnerable(Base));

	EXPECT_TRUE(RunCommand(World, TEXT("HealObjective")));
	// The heal is worth 100, so from 1 it would reach 101; the value stops at the maximum of 100.
	EXPECT_EQ(IntProperty(Base, TEXT("CurrentHp")), 100);
	EXPECT_TRUE(RunCommand(World, TEXT("HealObjective")));
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("Hp 1.00 100"))) << "a base at full health is not healed";

	Log().Reset();
	EXPECT_TRUE(RunCommand(World, TEXT("DamageObjective")));
	EXPECT_EQ(IntProperty(Base, TEXT("CurrentHp")), 0);
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Base));
	EXPECT_TRUE(RunCommand(World, TEXT("DamageObjective")));
	// The health update is announced before the death, and the second command adds neither line
	// again.
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("Hp 0.00 100|Died Base"))) << "a dead base takes no more damage";

	// Healing revives it with a health update only.
	Log().Reset();
	EXPECT_TRUE(RunCommand(World, TEXT("HealObjective")));
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("Hp 1.00 100")));

	// Gone from the world, gone from the console.
	Base->Destroy();
	EXPECT_EQ(IConsoleManager::Get().FindConsoleCommand(TEXT("HealObjective")), nullptr);
	EXPECT_FALSE(RunCommand(World, TEXT("DamageObjective")));
}

TEST(KrobbleBase, ConsoleCommandsGoThroughTheEventsSoABlueprintOverrideRuns)
{
	UClass* BP = Blueprint::CreateClass(AKrobbleBase::StaticClass(), TEXT("/Temp/BP_ArmouredBase"));
	// Parms points at the event's parameter block, which starts with the int32 damage.
	Blueprint::OverrideFunction(BP, FName(TEXT("DamageMe")), [](UObject*, void* Parms) { Log().Add(FString::Printf(TEXT("blueprint %d"), *static_cast<int32*>(Parms))); });
	FTestWorld World;
	AKrobbleBase* Base = World.Place<AKrobbleBase>(BP);
	World.StartPlay();
	Log().Reset();
	EXPECT_TRUE(RunCommand(World, TEXT("DamageObjective")));
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("blueprint 100")));
	// The override does not call the native function, so the health stays at the initial 1. A
	// command that bypassed the event would have brought it to 0.
	EXPECT_EQ(IntProperty(Base, TEXT("CurrentHp")), 1);
}

TEST(LittleDoor, TakesDamageAndDiesWithoutHealthEventsOrHealing)
{
	FTestWorld World;
	ALittleDoor* Door = World.Place<ALittleDoor>(ALittleDoor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("Door")));
	EXPECT_FALSE(Door->CanEverTick());
	SetHealth(Door, 20, 100);
	UObject* Listener = NewListener();
	Listen(Door->OnDeathDelegate, Listener, TEXT("OnDeath"));
	EXPECT_TRUE(IDamageable::Execute_GetIsAlive(Door));
	IDamageable::Execute_HealMe(Door, 50);
	EXPECT_EQ(IntProperty(Door, TEXT("CurrentHp")), 20);
	IDamageable::Execute_DamageMe(Door, 30);
	// The first hit takes 20 - 30 down to 0 rather than -10; the second finds the door dead, so
	// the log holds a single death.
	IDamageable::Execute_DamageMe(Door, 30);
	EXPECT_EQ(IntProperty(Door, TEXT("CurrentHp")), 0);
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("Died Door")));
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(Door));
	IDamageable::Execute_HealMe(Door, 50);
	EXPECT_EQ(IntProperty(Door, TEXT("CurrentHp")), 0);
	EXPECT_FALSE(IDamageable::Execute_IsInvulnerable(Door));

	// No maximum reads as empty, for the door and the base alike.
	SetHealth(Door, 5, 0);
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Door), 0.0f);
	AKrobbleBase* Base = World.Place<AKrobbleBase>();
	SetHealth(Base, 5, 0);
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Base), 0.0f);
}
