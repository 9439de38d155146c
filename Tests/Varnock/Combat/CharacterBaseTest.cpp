/*
 * Checks how a character's health reacts to damage, healing and death, and which events it raises
 * in which order. The tests set health directly, act through the damageable interface and compare
 * the listener's log, joined with bars, against one expected string, so a missing, extra or
 * reordered event fails. Creating a listener empties that shared log, so it has to come before the
 * action under test. The last test separates calls that a blueprint can override from direct calls
 * to native code.
 */
#include "CombatTestSupport.h"
#include "Gameplay/Damageable.h"

#include <gtest/gtest.h>

using namespace CombatTest;

TEST(CharacterBase, DamageAndHealRespectTheirGuardsAndClamps)
{
	struct FCase
	{
		const char* What;
		int32 Current, Max;
		bool bInvulnerable, bHeal;
		int32 Amount;
		int32 ExpectedHp;
		const TCHAR* ExpectedEvents;
	};
	// Clamping works from both sides: 150 - 10 = 140 is cut to the maximum of 100, yet the damage
	// event still reports 10. Healing 50 by 2147483647 would overflow an int32 if simply added,
	// and must still end at 100.
	const FCase Cases[] = {
		{"zero damage", 50, 100, false, false, 0, 50, TEXT("")},
		{"negative damage", 50, 100, false, false, -5, 50, TEXT("")},
		{"invulnerable", 50, 100, true, false, 10, 50, TEXT("")},
		{"already dead", 0, 100, false, false, 10, 0, TEXT("")},
		{"plain hit", 50, 100, false, false, 10, 40, TEXT("Hp 0.40 100|Damage 10")},
		{"above the maximum", 150, 100, false, false, 10, 100, TEXT("Hp 1.00 100|Damage 10")},
		{"zero heal", 50, 100, false, true, 0, 50, TEXT("")},
		{"heal at full", 100, 100, false, true, 10, 100, TEXT("")},
		{"heal past the maximum", 50, 100, false, true, 2147483647, 100, TEXT("Hp 1.00 100")},
		{"heal while invulnerable", 50, 100, true, true, 10, 60, TEXT("Hp 0.60 100")},
		{"revival", 0, 100, false, true, 50, 50, TEXT("Hp 0.50 100")},
	};
	for (const FCase& C : Cases)
	{
		// A new world for each case keeps health, invulnerability and bindings from leaking into
		// the next.
		FTestWorld World;
		ACharacterBase* Character = World.Place<ACharacterBase>();
		// Writes the properties themselves, which allows states such as 150 of 100 that healing
		// would not reach.
		SetHealth(Character, C.Current, C.Max);
		Character->SetInvulnerability(C.bInvulnerable);
		UObject* Listener = NewListener();
		Listen(Character->OnHpUpdateDelegate, Listener, TEXT("OnHp"));
		Listen(Character->OnHpDrawDamageDelegate, Listener, TEXT("OnDamage"));
		Listen(Character->OnDeathDelegate, Listener, TEXT("OnDeath"));
		if (C.bHeal)
		{
			IDamageable::Execute_HealMe(Character, C.Amount);
		}
		else
		{
			IDamageable::Execute_DamageMe(Character, C.Amount);
		}
		EXPECT_EQ(IntProperty(Character, TEXT("CurrentHp")), C.ExpectedHp) << C.What;
		EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(C.ExpectedEvents)) << C.What;
		EXPECT_EQ(IDamageable::Execute_GetIsAlive(Character), C.ExpectedHp > 0) << C.What;
	}
}

TEST(CharacterBase, ALethalHitUpdatesHealthThenReportsTheDamageThenDiesOnce)
{
	FTestWorld World;
	ACharacterBase* Character = World.Place<ACharacterBase>(ACharacterBase::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, FName(TEXT("Victim")));
	SetHealth(Character, 30, 100);
	UObject* Listener = NewListener();
	Listen(Character->OnHpUpdateDelegate, Listener, TEXT("OnHp"));
	Listen(Character->OnHpDrawDamageDelegate, Listener, TEXT("OnDamage"));
	Listen(Character->OnDeathDelegate, Listener, TEXT("OnDeath"));

	// The first hit takes 30 down to 0, not below, and reports the full 1000 rather than the 30
	// lost. The second finds the character dead and adds nothing to the log.
	IDamageable::Execute_DamageMe(Character, 1000);
	IDamageable::Execute_DamageMe(Character, 1000);
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("Hp 0.00 100|Damage 1000|Died Victim")));
	EXPECT_EQ(IntProperty(Character, TEXT("CurrentHp")), 0);

	// Healed back to life, a later lethal hit dies again; Death raised directly always reports.
	IDamageable::Execute_HealMe(Character, 50);
	IDamageable::Execute_DamageMe(Character, 60);
	// The character is already dead here, which accounts for the second of the two closing death
	// lines; the hit of 60 on 50 caused the first.
	IDamageable::Execute_Death(Character);
	EXPECT_EQ(FString::Join(Log(), TEXT("|")),
		FString(TEXT("Hp 0.00 100|Damage 1000|Died Victim|Hp 0.50 100|Hp 0.00 100|Damage 60|Died Victim|Died Victim")));

	// A character with no maximum reads as empty rather than dividing by zero.
	SetHealth(Character, 5, 0);
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Character), 0.0f);
	EXPECT_EQ(IDamageable::Execute_GetHPMax(Character), 0);
	EXPECT_FALSE(IDamageable::Execute_IsInvulnerable(Character));
}

TEST(CharacterBase, ABlueprintOverrideOfTheHealthQueryIsWhatTheHealthEventCarries)
{
	UClass* BP = Blueprint::CreateClass(ACharacterBase::StaticClass(), TEXT("/Temp/BP_HalfHealthCharacter"));
	// The function has no inputs, so its parameter block starts with the return value, and writing
	// a float there sets the result.
	Blueprint::OverrideFunction(BP, FName(TEXT("GetHPNormalized")), [](UObject*, void* Parms) { *static_cast<float*>(Parms) = 0.25f; });
	// Damage overridden in the blueprint: the event goes there, the kill path still reaches native code.
	Blueprint::OverrideFunction(BP, FName(TEXT("DamageMe")), [](UObject*, void*) { Log().Add(TEXT("blueprint damage")); });

	FTestWorld World;
	ACharacterBase* Character = World.Place<ACharacterBase>(BP);
	UObject* Listener = NewListener();
	Listen(Character->OnHpUpdateDelegate, Listener, TEXT("OnHp"));
	IDamageable::Execute_DamageMe(Character, 10);
	EXPECT_EQ(IntProperty(Character, TEXT("CurrentHp")), 100);
	// Calling the implementation directly bypasses the blueprint override: 100 - 10 = 90, and the
	// heal then makes 95. Both health events carry 0.25 instead of 0.90 and 0.95, because the
	// percentage is asked through the overridable query.
	Character->DamageMe_Implementation(10);
	IDamageable::Execute_HealMe(Character, 5);
	EXPECT_EQ(IntProperty(Character, TEXT("CurrentHp")), 95);
	EXPECT_EQ(FString::Join(Log(), TEXT("|")), FString(TEXT("blueprint damage|Hp 0.25 100|Hp 0.25 100")));
	EXPECT_EQ(IDamageable::Execute_GetHPNormalized(Character), 0.25f);

	// Content may implement the interface without native code: events reach it, native lookups do not.
	UClass* Crate = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Temp/BP_DamageableCrate"));
	Blueprint::ImplementInterface(Crate, UDamageable::StaticClass());
	Blueprint::OverrideFunction(Crate, FName(TEXT("GetHPMax")), [](UObject*, void* Parms) { *static_cast<int32*>(Parms) = 7; });
	AActor* CrateActor = World.Place<AActor>(Crate);
	EXPECT_EQ(IDamageable::Execute_GetHPMax(CrateActor), 7);
	// With no native interface on the class there is no address to return, so native code has to
	// reach such an actor through the Execute_ calls.
	EXPECT_EQ(CrateActor->GetInterfaceAddress(UDamageable::StaticClass()), nullptr);
	// A plain actor without the interface answers as not alive.
	EXPECT_FALSE(IDamageable::Execute_GetIsAlive(World.Place<AActor>()));
}
