// The player's melee combat: the combo, the target search and the turn toward it, the weapon and
// its attack window, the respawn and the heal at the end of a wave.

#include <gtest/gtest.h>

#include "Combat/CombatTestSupport.h"
#include "TestShapes.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Gameplay/ANS_HitDetection.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/KrobbleBase.h"
#include "Gameplay/LittleDoor.h"
#include "Gameplay/VarnockCharacter.h"
#include "Gameplay/WaveManager.h"
#include "Sound/SoundCue.h"

using namespace CombatTest;

namespace
{
	const FName HandSocket(TEXT("hand_r"));
	const FName SpraySocket(TEXT("spray"));

	// A weapon blueprint whose looks log themselves, with an 80-unit box that content leaves
	// without collision until an attack window opens.
	UClass* WeaponClass()
	{
		// The class is built on the first call and kept in a static, so later calls return the
		// same pointer. The spawn test relies on this when it compares the weapon's class with
		// WeaponClass().
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(AMeleeWeapon::StaticClass(), TEXT("/Temp/BP_LoggingWeapon"));
			Blueprint::OverrideFunction(C, FName(TEXT("HideWeaponBlade")), [](UObject*, void* Parms) {
				// Parms is the raw parameter block of the call. The flag is the first parameter,
				// so the block's address can be read directly as a bool.
				Log().Add(*static_cast<bool*>(Parms) ? TEXT("blade hidden") : TEXT("blade shown"));
			});
			Blueprint::OverrideFunction(C, FName(TEXT("SetWeaponTraceVisibility")), [](UObject*, void* Parms) {
				Log().Add(*static_cast<bool*>(Parms) ? TEXT("trace on") : TEXT("trace off"));
			});
			Blueprint::OverrideFunction(C, FName(TEXT("PaintSplashEffect")), [](UObject*, void* Parms) {
				const AActor* Other = *static_cast<AActor**>(Parms);
				Log().Add(TEXT("splash ") + (Other ? Other->GetName() : FString(TEXT("none"))));
			});
			Blueprint::AddConstructionStep(C, [](UObject* Object) {
				UBoxComponent* Box = static_cast<AMeleeWeapon*>(Object)->GetCollisionBox();
				Box->InitBoxExtent(FVector(40.0));
				// The profile comes before the NoCollision call because a profile carries its own
				// collision setting. In the other order the box would start with the profile's
				// setting, and the closed window would not be closed.
				Box->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
				Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
			});
			return C;
		}();
		return Class;
	}

	// The health listener of the combat tests, also hearing the attack and state events.
	struct FStateParms
	{
		// The parameter block of the state event. The size, alignment and constructor given to
		// NewNativeFunction describe this struct, and the two properties return the addresses of
		// its fields, so a new field needs a property as well.
		ECharacterState OldState;
		ECharacterState NewState;
	};

	UObject* NewMeleeListener()
	{
		static UClass* Class = [] {
			// Deriving from ListenerClass() keeps the handlers of the combat tests, which is where
			// the OnHp that SetUp binds comes from. Only the attack and state handlers are added
			// here.
			UClass* C = Blueprint::CreateClass(ListenerClass(), TEXT("/Temp/BP_MeleeListener"));
			Blueprint::OverrideFunction(C, FName(TEXT("OnAttack")), [](UObject*, void*) { Log().Add(TEXT("attack")); });
			UFunction* State = NewNativeFunction(C, "OnState", FUNC_Native, [](UObject*, void*) { Log().Add(TEXT("state changed")); },
				sizeof(FStateParms), alignof(FStateParms), [](void* P) { new (P) FStateParms{}; }, [](void*) {});
			State->AddProperty(MakeProperty<ECharacterState>("OldState", CPF_Parm, [](void* P) -> void* { return &static_cast<FStateParms*>(P)->OldState; }));
			State->AddProperty(MakeProperty<ECharacterState>("NewState", CPF_Parm, [](void* P) -> void* { return &static_cast<FStateParms*>(P)->NewState; }));
			return C;
		}();
		// The log is shared, so a new listener starts by emptying it. Lines written before this
		// call are lost to the test.
		Log().Reset();
		return NewObject<UObject>(GetTransientPackage(), Class);
	}

	// Counts whole lines that equal Line, not lines that merely contain it, so "attack" does not
	// match longer entries.
	int32 Count(const TArray<FString>& Lines, const TCHAR* Line)
	{
		int32 N = 0;
		for (const FString& L : Lines)
		{
			N += L == Line ? 1 : 0;
		}
		return N;
	}

	// The player character on a wide floor (top at Z = 0), at the origin facing +X, with a wave
	// manager in the level. Its mesh animates and has a hand socket 60 ahead and a spray socket
	// 30 to the right.
	class MeleeCombatTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			AddBox(FVector(0.0, 0.0, -50.0), FVector(5000.0, 5000.0, 50.0));
			// The manager is placed before play starts so that it already exists when the
			// character begins play. The end-of-wave test expects the character's handler on it
			// without binding one itself.
			WaveManager = World.Place<AWaveManager>();
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			// A fatal failure in SetUp keeps the test body from running, so the tests can use
			// Character and Anim without checking them for null.
			ASSERT_NE(Character, nullptr);
			Character->SetActorLocationAndRotation(FVector(0.0, 0.0, 96.0), FRotator::ZeroRotator);

			USkeletalMesh* Asset = NewObject<USkeletalMesh>(Character);
			// The rotator's order is pitch, yaw, roll, so the socket is rolled by 90 degrees. With
			// the character at (0, 0, 96), a weapon held there sits at (60, 0, 96) with that same
			// roll.
			Asset->AddSocket(HandSocket, FVector(60.0, 0.0, 0.0), FRotator(0.0, 0.0, 90.0));
			Asset->AddSocket(SpraySocket, FVector(0.0, 30.0, 0.0));
			Character->GetMesh()->SetSkeletalMesh(Asset);
			Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
			Anim = Character->GetMesh()->GetAnimInstance();
			ASSERT_NE(Anim, nullptr);
			Property<FName>(Character, TEXT("SocketNameToAttachWeapon")) = HandSocket;
			Property<FName>(Character, TEXT("SocketNameToAttachPaintSprayMesh")) = SpraySocket;
			World.Tick();

			// The listener is made and bound last, after the first tick, so events raised while
			// the level starts do not appear in a test's log.
			Listener = NewMeleeListener();
			Listen(Character->OnAttackEvent, Listener, TEXT("OnAttack"));
			Listen(Character->OnCharacterStateChanged, Listener, TEXT("OnState"));
			Listen(Character->OnHpUpdateDelegate, Listener, TEXT("OnHp"));
		}

		AActor* AddBox(const FVector& Centre, const FVector& Extent, UClass* Class = AActor::StaticClass())
		{
			return AddBlockingBox(World, Centre, Extent, Class);
		}

		// These accessors return references to the character's own fields, found by property name.
		// Tests write through them to set up a state, and a wrong name or type here would affect
		// them all.
		TArray<UAnimMontage*>& AttackMontages() const { return Property<TArray<UAnimMontage*>>(Character, TEXT("mAllAttackMontage")); }
		bool& IsAttacking() const { return Property<bool>(Character, TEXT("bIsAttacking")); }
		uint8& AttackNumber() const { return Property<uint8>(Character, TEXT("mAttackNumber")); }

		UAnimMontage* MakeMontage(float Length = 5.0f) const
		{
			UAnimMontage* Montage = NewObject<UAnimMontage>(Character);
			Montage->SequenceLength = Length;
			return Montage;
		}

		void GiveCombo(int32 Num)
		{
			AttackMontages().Reset();
			for (int32 I = 0; I < Num; ++I)
			{
				AttackMontages().Add(MakeMontage());
			}
		}

		// Spawns through the character's own SpawnWeapon rather than the world, so the weapon is
		// attached and stored as in play. The log is emptied afterwards, so the lines a test sees
		// begin after the spawn.
		AMeleeWeapon* GiveWeapon()
		{
			Property<TSubclassOf<AMeleeWeapon>>(Character, TEXT("MeleeWeaponModel")) = WeaponClass();
			Character->SpawnWeapon();
			Log().Reset();
			return Character->MeleeWeapon;
		}

		AEnemy* SpawnEnemy(const FVector& Location)
		{
			return World.Spawn<AEnemy>(AEnemy::StaticClass(), Location);
		}

		// Calls a function by its reflected name, which avoids C++ access control. No parameter
		// block is passed, so this suits only functions without parameters.
		void CallProtected(const TCHAR* Function)
		{
			UFunction* F = Character->FindFunction(FName(Function));
			ASSERT_NE(F, nullptr);
			Character->ProcessEvent(F, nullptr);
		}

		int32 Hp(AActor* Actor) const { return IntProperty(Actor, TEXT("CurrentHp")); }

		FTestWorld World;
		AWaveManager* WaveManager = nullptr;
		AVarnockCharacter* Character = nullptr;
		UAnimInstance* Anim = nullptr;
		UObject* Listener = nullptr;
	};

	TEST_F(MeleeCombatTest, TheComboPlaysItsNextMontageOnlyAfterContentContinuesIt)
	{
		GiveCombo(3);
		// A copy of the list, not a reference, so the expected montages stay fixed whatever
		// happens to the character's array.
		const TArray<UAnimMontage*> Combo = AttackMontages();

		Character->RequestAttack();
		EXPECT_EQ(Anim->GetCurrentActiveMontage(), Combo[0]);
		EXPECT_TRUE(IsAttacking());
		EXPECT_EQ(AttackNumber(), 1);

		// Without ContinueCombo the next request is dropped, not queued.
		World.Tick(6);
		// The ticks before this move the montage off its start. A restart by the refused request
		// would put the position back to zero and show up in the comparison below.
		const float Position = Anim->Montage_GetPosition(Combo[0]);
		Character->RequestAttack();
		EXPECT_EQ(Anim->GetCurrentActiveMontage(), Combo[0]);
		EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Combo[0]), Position) << "the first montage is not restarted";
		EXPECT_EQ(AttackNumber(), 1);

		// Each round frees the combo and takes one step. With Next = 1 the request plays Combo[1]
		// and the number becomes 2; with Next = 2 it plays Combo[2] and the number becomes 3.
		for (int32 Next = 1; Next < 3; ++Next)
		{
			Character->ContinueCombo();
			EXPECT_FALSE(IsAttacking());
			Character->RequestAttack();
			EXPECT_EQ(Anim->GetCurrentActiveMontage(), Combo[Next]);
			EXPECT_EQ(AttackNumber(), Next + 1);
		}

		// After the last montage the combo is spent until it is reset.
		Character->ContinueCombo();
		// ContinueCombo has cleared the attacking flag, so only the number can refuse this
		// request: it is 3, and a list of three montages ends at index 2.
		Character->RequestAttack();
		EXPECT_FALSE(IsAttacking());
		EXPECT_EQ(AttackNumber(), 3);
		EXPECT_EQ(Anim->GetCurrentActiveMontage(), Combo[2]);
		// Five requests were made so far. One was dropped while attacking and one was refused at
		// the end of the combo, which leaves three events.
		EXPECT_EQ(Count(Log(), TEXT("attack")), 3);

		Character->ResetCombo();
		EXPECT_EQ(AttackNumber(), 0);
		Character->RequestAttack();
		EXPECT_EQ(Anim->GetCurrentActiveMontage(), Combo[0]);
		EXPECT_EQ(Count(Log(), TEXT("attack")), 4);

		// An attack starts from the ground only.
		Character->ResetCombo();
		// The attack before this reset was never continued, so the check that IsAttacking() is
		// false also requires ResetCombo to clear the flag, not just the number.
		Character->CharacterState = ECharacterState::Planner;
		Character->RequestAttack();
		EXPECT_FALSE(IsAttacking());
		EXPECT_EQ(AttackNumber(), 0);
	}

	TEST_F(MeleeCombatTest, AnAttackRaisedPastTheEndOfTheComboDoesNothing)
	{
		// An enemy to the left that an attack would turn the character toward.
		SpawnEnemy(FVector(0.0, 120.0, 96.0));
		GiveCombo(2);
		// The number is the index of the next montage, so 2 is one past the end of a two-montage
		// list. Calling Attack directly goes around RequestAttack, so the attack must check the
		// range on its own.
		AttackNumber() = 2;
		IAttacker::Execute_Attack(Character);
		// The turn is spread over frames, so the yaw is checked only after enough ticks for a
		// wrongly started turn to show.
		World.Tick(20);
		EXPECT_EQ(AttackNumber(), 2);
		EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
		EXPECT_TRUE(Log().IsEmpty()) << "no attack event";
		EXPECT_NEAR(Character->GetActorRotation().Yaw, 0.0, 1e-6) << "no target search, no turn";

		// With no montages at all neither the request nor the attack itself does anything.
		AttackMontages().Reset();
		// With an empty list even the first index, 0, is past the end, so resetting the number
		// does not make an attack possible.
		AttackNumber() = 0;
		Character->RequestAttack();
		IAttacker::Execute_Attack(Character);
		World.Tick(20);
		EXPECT_FALSE(IsAttacking());
		EXPECT_EQ(AttackNumber(), 0);
		EXPECT_TRUE(Log().IsEmpty());
		EXPECT_NEAR(Character->GetActorRotation().Yaw, 0.0, 1e-6);
	}

	TEST_F(MeleeCombatTest, TheAttackTurnsTowardTheEnemyAheadElseTheNearestAround)
	{
		// One arrangement of actors around the character and the yaw its attack should end with.
		// Positions are offsets from the character, and the loop adds its height of 96.
		struct FCase
		{
			const TCHAR* Name;
			TArray<FVector> Enemies; // spawned in this order, at the character's height
			TArray<FVector> Dead;    // enemies killed before the attack
			bool bWallAhead;
			double ExpectedYaw; // 0 when no enemy is in reach: the character keeps facing +X
		};
		// In the first case the enemy at (150, 10) gives about 3.8 degrees although the one behind
		// is only 90 away. Enemies at 150 are reached and those at 260 are not, ahead or to the
		// side, so a change of the search reach must stay between these distances or change the
		// cases.
		const TArray<FCase> Cases = {
			{TEXT("the enemy ahead beats a nearer one behind"), {FVector(-90, 0, 0), FVector(150, 10, 0)}, {}, false,
				FMath::RadiansToDegrees(FMath::Atan2(10.0, 150.0))},
			{TEXT("nothing ahead: the nearest around"), {FVector(0, 150, 0), FVector(0, -120, 0)}, {}, false, -90.0},
			{TEXT("equal distances: the first found"), {FVector(0, 150, 0), FVector(0, -150, 0)}, {}, false, 90.0},
			{TEXT("a wall ahead: the nearest around"), {FVector(-100, 100, 0)}, {}, true, 135.0},
			{TEXT("a dead enemy is passed over"), {FVector(0, -150, 0)}, {FVector(0, 100, 0)}, false, -90.0},
			{TEXT("out of reach"), {FVector(0, 260, 0), FVector(260, 0, 0)}, {}, false, 0.0},
		};
		GiveCombo(1);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			TArray<AActor*> Spawned;
			for (const FVector& At : Case.Dead)
			{
				// Dead enemies are spawned before the living ones, and in the case that uses one
				// it is also the nearer, 100 against 150. Neither order nor distance can therefore
				// explain why it loses.
				AEnemy* Enemy = SpawnEnemy(At + FVector(0, 0, 96));
				Enemy->KillMe();
				Spawned.Add(Enemy);
			}
			for (const FVector& At : Case.Enemies)
			{
				Spawned.Add(SpawnEnemy(At + FVector(0, 0, 96)));
			}
			if (Case.bWallAhead)
			{
				// The wall fills X 90 to 110 and Y -100 to 100, across the character's forward
				// path. It is no enemy, so hitting it must not end the search: the enemy at (-100,
				// 100) is still found, at 135 degrees.
				Spawned.Add(AddBox(FVector(100, 0, 96), FVector(10, 100, 100)));
			}
			// One character serves all cases, so its state is put back each time. Without
			// ResetCombo the number would stay at 1, the one-montage combo would be spent, and
			// later cases would never attack.
			Character->SetActorRotation(FRotator::ZeroRotator);
			Character->ResetCombo();
			Character->RequestAttack();
			World.Tick(15);
			// Normalizing maps the yaw into the range from -180 to 180, so a turn that ends at 270
			// compares equal to the expected -90.
			EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), Case.ExpectedYaw, 1e-3);
			EXPECT_NEAR(Character->GetActorRotation().Pitch, 0.0, 1e-6);
			for (AActor* Actor : Spawned)
			{
				// Actors of one case must be gone before the next, or a leftover enemy could win
				// its search. The tick after the loop lets the world run once without them.
				Actor->Destroy();
			}
			World.Tick();
		}
	}

	TEST_F(MeleeCombatTest, TheTurnTakesTheShorterWayOverItsDurationTowardWhereTheTargetWas)
	{
		GiveCombo(1);
		// Fixed frames of 0.05 seconds make the turn countable. Two frames, or 0.1 seconds, are
		// half of it, so it lasts 0.2 seconds, or four frames.
		World.DeltaSeconds = 0.05f;
		// Facing 135, the target at -135: a quarter turn through 180, not three quarters back.
		Character->SetActorRotation(FRotator(0.0, 135.0, 0.0));
		AEnemy* Enemy = SpawnEnemy(FVector(-100.0, -100.0, 96.0));
		Character->RequestAttack();
		World.Tick(2);
		// The turn spans 90 degrees, from 135 through 180 to 225, which is -135. Half of it is 135
		// + 45 = 180; the longer way back would have passed through 0 instead.
		EXPECT_NEAR(Character->GetActorRotation().Yaw, 180.0, 1e-3) << "half the turn after half its time";
		// The turn was aimed when the attack started; the target's moves do not steer it.
		Enemy->SetActorLocation(FVector(100.0, 100.0, 96.0));
		// This makes five frames in all, one more than the turn needs. Had the turn followed the
		// enemy to (100, 100), the yaw would be heading for 45.
		World.Tick(3);
		EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), -135.0, 1e-3);
		World.Tick(3);
		EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), -135.0, 1e-3) << "the turn has ended";

		// A frame longer than the turn completes it at once.
		World.DeltaSeconds = 0.5f;
		// The character faces -135 and the enemy now stands at 45, directly behind. The new attack
		// aims afresh, and one frame of 0.5 seconds exceeds the 0.2 of the turn, so it must stop
		// at the target without overshooting.
		Character->ResetCombo();
		Character->RequestAttack();
		World.Tick();
		EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), 45.0, 1e-3);
	}

	TEST_F(MeleeCombatTest, SpawnWeaponPutsTheWeaponAndThePaintSprayInTheHandsSockets)
	{
		AMeleeWeapon* Weapon = GiveWeapon();
		ASSERT_NE(Weapon, nullptr);
		EXPECT_EQ(Weapon->GetClass(), WeaponClass());
		EXPECT_EQ(Weapon->GetRootComponent()->GetAttachParent(), Character->GetMesh());
		EXPECT_EQ(Weapon->GetRootComponent()->GetAttachSocketName(), HandSocket);
		EXPECT_TRUE(Weapon->GetActorLocation().Equals(FVector(60.0, 0.0, 96.0), 1e-6));
		EXPECT_TRUE(Weapon->GetActorRotation().Equals(FRotator(0.0, 0.0, 90.0), 1e-6));
		EXPECT_EQ(Character->PaintSprayMesh->GetAttachParent(), Character->GetMesh());
		EXPECT_EQ(Character->PaintSprayMesh->GetAttachSocketName(), SpraySocket);
		EXPECT_TRUE(Character->PaintSprayMesh->GetComponentLocation().Equals(FVector(0.0, 30.0, 96.0), 1e-6));

		// Both follow the hand.
		Character->SetActorLocationAndRotation(FVector(500.0, 0.0, 96.0), FRotator(0.0, 90.0, 0.0));
		// A yaw of 90 turns forward into +Y and right into -X. The hand's 60 ahead becomes Y = 60,
		// and the spray's 30 to the right becomes X = 500 - 30 = 470.
		EXPECT_TRUE(Weapon->GetActorLocation().Equals(FVector(500.0, 60.0, 96.0), 1e-6));
		EXPECT_TRUE(Character->PaintSprayMesh->GetComponentLocation().Equals(FVector(470.0, 0.0, 96.0), 1e-6));

		Character->HideWeapon(true);
		Character->HideWeapon(false);
		EXPECT_EQ(Log(), TArray<FString>({TEXT("blade hidden"), TEXT("blade shown")}));

		// A second call gives a second weapon and leaves the first in the level.
		AMeleeWeapon* Second = GiveWeapon();
		EXPECT_NE(Second, Weapon);
		EXPECT_TRUE(IsValid(Weapon));
		EXPECT_EQ(World->GetActorsOfClass<AMeleeWeapon>().Num(), 2);

		// Without a weapon class no weapon is spawned; the paint spray still goes to its socket.
		Property<TSubclassOf<AMeleeWeapon>>(Character, TEXT("MeleeWeaponModel")) = nullptr;
		// The spray is moved away first, so finding it back at X 470 proves that this SpawnWeapon
		// call attached it again.
		Character->PaintSprayMesh->SetWorldLocation(FVector::ZeroVector);
		Character->SpawnWeapon();
		// The pointer is cleared even though both earlier weapons are still in the level.
		// HideWeapon below must accept that null pointer and log nothing.
		EXPECT_EQ(Character->MeleeWeapon, nullptr);
		EXPECT_EQ(World->GetActorsOfClass<AMeleeWeapon>().Num(), 2);
		EXPECT_TRUE(Character->PaintSprayMesh->GetComponentLocation().Equals(FVector(470.0, 0.0, 96.0), 1e-6));
		Character->HideWeapon(true);
		EXPECT_EQ(Log().Num(), 0);
	}

	TEST_F(MeleeCombatTest, AnAttackWindowHurtsEachDamageableActorOnceThroughTheWeapon)
	{
		AMeleeWeapon* Weapon = GiveWeapon();
		ASSERT_NE(Weapon, nullptr);
		USoundCue* HitSound = NewObject<USoundCue>(Character);
		Property<USoundBase*>(Character, TEXT("hitSound")) = HitSound;

		// Inside the weapon's box (X 20 to 100, Y -40 to 40): the objective base and the door
		// first, then an enemy with a second shape, then another enemy.
		AActor* Base = AddBox(FVector(60.0, -50.0, 96.0), FVector(20.0), AKrobbleBase::StaticClass());
		AActor* Door = AddBox(FVector(60.0, 0.0, 150.0), FVector(20.0), ALittleDoor::StaticClass());
		AEnemy* Enemy = SpawnEnemy(FVector(100.0, 0.0, 96.0));
		USphereComponent* Shoulder = NewObject<USphereComponent>(Enemy);
		Shoulder->InitSphereRadius(20.0f);
		Shoulder->SetCollisionProfileName(FName(TEXT("Pawn")));
		Shoulder->SetupAttachment(Enemy->GetRootComponent());
		// This puts the sphere's centre at (80, 0, 136), so it overlaps the weapon's box as a
		// second component of the same enemy. Hits must be counted by actor, not by component.
		Shoulder->SetRelativeLocation(FVector(-20.0, 0.0, 40.0));
		AEnemy* Other = SpawnEnemy(FVector(60.0, 60.0, 96.0));
		AEnemy* Away = SpawnEnemy(FVector(400.0, 0.0, 96.0));
		IntProperty(Base, TEXT("CurrentHp")) = 50;
		IntProperty(Door, TEXT("CurrentHp")) = 50;

		// Closed: nothing is hurt.
		World.Tick(3);
		EXPECT_EQ(Hp(Enemy), 100);
		EXPECT_FALSE(Weapon->IsCollisionEnabled());

		IAttacker::Execute_StartAttackEvent(Character);
		EXPECT_TRUE(Weapon->IsCollisionEnabled());
		EXPECT_EQ(Weapon->GetCollisionBox()->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
		EXPECT_EQ(Weapon->GetCollisionBox()->OnComponentBeginOverlap.Num(), 1);
		// A repeated start while the window is open turns the trace on again, hence two "trace on"
		// lines below, but it must not add a second overlap handler.
		IAttacker::Execute_StartAttackEvent(Character);
		EXPECT_EQ(Weapon->GetCollisionBox()->OnComponentBeginOverlap.Num(), 1) << "bound once";
		World.Tick(5);
		// One hit takes 10, so 100 becomes 90. A second hit through the shoulder sphere would have
		// left 80.
		EXPECT_EQ(Hp(Enemy), 90) << "two shapes, one hurt";
		EXPECT_EQ(Hp(Other), 90);
		EXPECT_EQ(Hp(Away), 100);
		EXPECT_EQ(Hp(Base), 50);
		EXPECT_EQ(Hp(Door), 50);
		EXPECT_EQ(Hp(Character), 100);
		ASSERT_EQ(World->GetRecordedSounds().Num(), 1) << "once per window, never for the base or the door";
		EXPECT_EQ(World->GetRecordedSounds()[0].Sound.Get(), HitSound);
		EXPECT_TRUE(World->GetRecordedSounds()[0].Location.Equals(Enemy->GetActorLocation(), 1.0)) << "at the first damageable actor";
		EXPECT_EQ(Log(), TArray<FString>({TEXT("trace on"), TEXT("trace on"), TEXT("splash ") + Enemy->GetName(), TEXT("splash ") + Other->GetName()}));

		// Closing the window unbinds the handler and turns the box off.
		Log().Reset();
		IAttacker::Execute_EndAttack(Character);
		EXPECT_FALSE(Weapon->IsCollisionEnabled());
		EXPECT_EQ(Weapon->GetCollisionBox()->OnComponentBeginOverlap.Num(), 0);
		EXPECT_EQ(Log(), TArray<FString>({TEXT("trace off")}));
		// The enemy that was far away now stands inside the box while the window is closed. It
		// stays at 100 here and serves the next window as an actor that is already inside when the
		// box turns on.
		Away->SetActorLocation(FVector(60.0, -20.0, 96.0));
		World.Tick(3);
		EXPECT_EQ(Hp(Away), 100);

		// The next window hurts them again.
		IAttacker::Execute_StartAttackEvent(Character);
		World.Tick(3);
		// The list of actors already hurt lasts for one window only. The first two enemies go from
		// 90 to 80, the newcomer from 100 to 90, and the second window adds a second sound.
		EXPECT_EQ(Hp(Enemy), 80);
		EXPECT_EQ(Hp(Other), 80);
		EXPECT_EQ(Hp(Away), 90);
		EXPECT_EQ(World->GetRecordedSounds().Num(), 2);
	}

	TEST_F(MeleeCombatTest, AnAttackMontagesWindowHurtsTheEnemyInFrontOnce)
	{
		// The whole road: the request plays the montage, its hit window opens and closes the weapon.
		GiveWeapon();
		UAnimMontage* Swing = MakeMontage(1.0f);
		// The notify state is the only link between montage and weapon here: the test never calls
		// StartAttackEvent or EndAttack itself, so the trace lines in the log must come from the
		// montage's window.
		Swing->AddNotifyState(NewObject<UANS_HitDetection>(Swing), 0.2f, 0.4f);
		AttackMontages().Add(Swing);
		// The enemy is straight ahead at yaw 0, so the attack's turn does not swing the weapon
		// away from it.
		AEnemy* Enemy = SpawnEnemy(FVector(100.0, 0.0, 96.0));

		Character->RequestAttack();
		World.Tick(15);
		EXPECT_TRUE(Character->MeleeWeapon->IsCollisionEnabled()) << "the window is open";
		World.Tick(45);
		EXPECT_EQ(Hp(Enemy), 90);
		EXPECT_FALSE(Character->MeleeWeapon->IsCollisionEnabled());
		EXPECT_EQ(Log(), TArray<FString>({TEXT("attack"), TEXT("trace on"), TEXT("splash ") + Enemy->GetName(), TEXT("trace off")}));
	}

	TEST_F(MeleeCombatTest, RespawnFromTheGroundHealsResetsAndPlaysTheRespawnMontagesAfterTheDelay)
	{
		AMeleeWeapon* Weapon = GiveWeapon();
		GiveCombo(2);
		UAnimMontage* Rise = MakeMontage(2.0f);
		UAnimMontage* Stand = MakeMontage(2.0f);
		Property<TArray<UAnimMontage*>>(Character, TEXT("mDeathMontages")) = {Rise, Stand};
		Character->RequestAttack();
		// A second request needs the combo to be continued first. Afterwards the number is 2, the
		// flag is set and the second montage is playing, so the respawn has something to reset.
		Character->ContinueCombo();
		Character->RequestAttack();
		// Leaves 100 - 60 = 40 health, so the respawn has a loss to heal and raises the one health
		// event expected below.
		IDamageable::Execute_DamageMe(Character, 60);
		Character->GetCharacterMovement()->Velocity = FVector(300.0, 0.0, 0.0);
		const FVector Location = Character->GetActorLocation();
		Log().Reset();

		World.DeltaSeconds = 0.05f;
		CallProtected(TEXT("RespawnPlayer"));
		EXPECT_EQ(Hp(Character), 100);
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
		EXPECT_TRUE(Character->GetCharacterMovement()->Velocity.IsZero());
		EXPECT_FALSE(IsAttacking());
		EXPECT_EQ(AttackNumber(), 0);
		EXPECT_EQ(Character->MeleeWeapon, Weapon);
		EXPECT_EQ(Weapon->GetRootComponent()->GetAttachParent(), Character->GetMesh());
		EXPECT_TRUE(Character->GetActorLocation().Equals(Location, 1e-6)) << "the game mode places the character, not the respawn";
		EXPECT_EQ(Log(), TArray<FString>({TEXT("Hp 1.00 100")})) << "no state event, the blade left alone";

		// A second respawn within the delay heals nothing more and starts the delay again.
		World.Tick(2);
		CallProtected(TEXT("RespawnPlayer"));
		EXPECT_EQ(Log().Num(), 1);
		World.Tick(2);
		// Four frames have passed since the first respawn but only two since the second. Four
		// frames after the second call are enough for the montages to start, so a delay that had
		// not been restarted would have run out by now.
		EXPECT_FALSE(Anim->Montage_IsPlaying(Rise));
		EXPECT_FALSE(Anim->Montage_IsPlaying(Stand));
		// The attack montage keeps playing during the delay; the respawn resets the combo's state
		// at once but stops the animation only later.
		EXPECT_TRUE(Anim->Montage_IsPlaying(AttackMontages()[1]));
		World.Tick(2);
		// Every montage stops first; each respawn montage stops the one before it.
		EXPECT_FALSE(Anim->Montage_IsPlaying(AttackMontages()[1]));
		EXPECT_FALSE(Anim->Montage_IsPlaying(Rise));
		EXPECT_TRUE(Anim->Montage_IsPlaying(Stand));
		EXPECT_LT(Anim->Montage_GetPosition(Stand), 0.1f);
		// Ten frames add 0.5 seconds. The position passes 0.4 only if nothing restarted the
		// montage in the meantime.
		World.Tick(10);
		EXPECT_GT(Anim->Montage_GetPosition(Stand), 0.4f) << "played once, not restarted";
	}

	TEST_F(MeleeCombatTest, RespawnFromTheAirShowsTheBladeAndFadesTheGliderSoundWithoutAStateEvent)
	{
		GiveWeapon();
		Character->Jump();
		// The jump takes a tick to get the character off the ground, which the toggle needs. The
		// assertion after it makes sure the respawn really starts from the glider state.
		World.Tick();
		Character->TogglePlanner();
		ASSERT_EQ(Character->CharacterState, ECharacterState::Planner);
		// Starting to glide may leave audio calls and log lines of its own. Both records are
		// emptied so that what follows belongs to the respawn alone.
		Character->GetPlannerAudio()->ClearRecordedCalls();
		Log().Reset();

		CallProtected(TEXT("RespawnPlayer"));
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
		// The character was at full health, so the log has no health line either.
		EXPECT_EQ(Log(), TArray<FString>({TEXT("blade shown")})) << "no state event";
		const TArray<FRecordedAudioCall>& Calls = Character->GetPlannerAudio()->GetRecordedCalls();
		ASSERT_EQ(Calls.Num(), 1);
		EXPECT_EQ(Calls[0].Call, TEXT("FadeOut"));
		EXPECT_FLOAT_EQ(Calls[0].Duration, 0.1f);
		EXPECT_FLOAT_EQ(Calls[0].VolumeLevel, 0.0f);
	}

	TEST_F(MeleeCombatTest, TheEndOfAWaveHealsToFull)
	{
		// The handler is looked up by object and function name, so renaming OnEndWaveDelegate on
		// the character breaks this check.
		EXPECT_TRUE(WaveManager->OnWaveEnded.Contains(Character, FName(TEXT("OnEndWaveDelegate"))));
		IDamageable::Execute_DamageMe(Character, 70);
		Log().Reset();
		WaveManager->OnWaveEnded.Broadcast();
		EXPECT_EQ(Hp(Character), 100);
		// Health is already 100 at the second broadcast. The log must still hold one line, so a
		// heal that changes nothing raises no event.
		WaveManager->OnWaveEnded.Broadcast();
		EXPECT_EQ(Log(), TArray<FString>({TEXT("Hp 1.00 100")})) << "nothing to heal the second time";
	}
}
