// The hero's fighting as the game's content gives it: the sword taken up at the start, the combo
// continued and reset by the attack montages' notifies, and what the sword shows (blade, trail,
// paint splash) while the attack key is played through the game's own controller and mappings.

#include <gtest/gtest.h>

#include "ContentController.h"
#include "ReflectedMember.h"
#include "TestShapes.h"
#include "TestWorld.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Content/ContentLoader.h"
#include "Engine/GameInstance.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerInput.h"
#include "Gameplay/Damageable.h"
#include "Gameplay/Enemy.h"
#include "Gameplay/VarnockCharacter.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "UObject/BlueprintClass.h"

namespace
{
	UClass* ContentClass(UClass* Base, const TCHAR* Path)
	{
		UClass* Class = StaticLoadClass(Base, nullptr, Path);
		check(Class != nullptr);
		return Class;
	}

	template <typename T>
	T* Part(AActor* Actor, const TCHAR* Name)
	{
		for (UActorComponent* Component : Actor->GetComponentsList())
		{
			if (Component != nullptr && Component->GetFName() == FName(Name))
			{
				return Cast<T>(Component);
			}
		}
		return nullptr;
	}

	// The hero of the game's content on a wide floor, played by the game's controller; an enemy
	// of the game's content may stand beside it.
	class CombatBehaviourTest
	{
	public:
		explicit CombatBehaviourTest(bool bWithEnemy = false)
		{
			Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
			GEngine->GetGameInstance()->GetFirstGamePlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>()->ClearAllMappings();
			AddBlockingBox(World, FVector(0.0, 0.0, -50.0), FVector(3000.0, 3000.0, 50.0));
			if (bWithEnemy)
			{
				Enemy = World.Place<AEnemy>(ContentClass(AEnemy::StaticClass(), TEXT("/Game/Gameplay/BP_Enemy")), FVector(0.0, 110.0, 96.0));
			}
			World.StartPlay(GameModeWithContentController(), ContentClass(APawn::StaticClass(), TEXT("/Game/Characters/Blueprint/BP_ThirdPersonCharacter")));
			Hero = Cast<AVarnockCharacter>(World.GetPawn());
			check(Hero != nullptr);
			Anim = Hero->GetMesh()->GetAnimInstance();
			Montages = ReflectedMember<TArray<UAnimMontage*>>(Hero, TEXT("mAllAttackMontage"));
			World.Tick();
		}
		~CombatBehaviourTest() { Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR)); }

		// A click of the attack button, acted on in the next frame.
		void TapAttack()
		{
			APlayerController* Controller = World.GetPlayerController();
			Controller->InputKey(FInputKeyParams(EKeys::LeftMouseButton, IE_Pressed));
			Controller->InputKey(FInputKeyParams(EKeys::LeftMouseButton, IE_Released));
			World.Tick();
		}

		// Which attack of the combo plays (1 for the first), 0 for none.
		int32 PlayingAttack() const
		{
			UAnimMontage* Playing = Anim ? Anim->GetCurrentActiveMontage() : nullptr;
			return Playing ? Montages.IndexOfByKey(Playing) + 1 : 0;
		}

		uint8 AttackNumber() { return ReflectedMember<uint8>(Hero, TEXT("mAttackNumber")); }

		FTestWorld World;
		AEnemy* Enemy = nullptr;
		AVarnockCharacter* Hero = nullptr;
		UAnimInstance* Anim = nullptr;
		TArray<UAnimMontage*> Montages;
	};

	TEST(CombatBehaviourTest, TheHeroHoldsItsSwordInItsRightHandFromTheStart)
	{
		CombatBehaviourTest Test;
		ASSERT_EQ(Test.Montages.Num(), 3);
		AMeleeWeapon* Sword = Test.Hero->MeleeWeapon;
		ASSERT_NE(Sword, nullptr);
		EXPECT_EQ(Sword->GetClass()->GetName(), TEXT("BP_Sword_C"));
		EXPECT_EQ(Sword->GetRootComponent()->GetAttachParent(), Test.Hero->GetMesh());
		EXPECT_EQ(Sword->GetRootComponent()->GetAttachSocketName(), FName(TEXT("hand_r")));
		EXPECT_TRUE(Sword->GetActorLocation().Equals(Test.Hero->GetMesh()->GetSocketLocation(FName(TEXT("hand_r"))), 1e-3));
		EXPECT_FALSE(Sword->IsCollisionEnabled()) << "the blade hurts nothing outside an attack window";
		UNiagaraComponent* Trail = Part<UNiagaraComponent>(Sword, TEXT("Trail"));
		ASSERT_NE(Trail, nullptr);
		EXPECT_FALSE(Trail->IsActive());
		EXPECT_TRUE(Part<USceneComponent>(Sword, TEXT("Blade"))->IsVisible());
	}

	// A second click plays the next attack only inside the combo window the montage opens near its
	// end; before it the click is dropped, after it the combo has started over.
	TEST(CombatBehaviourTest, ASecondClickInTheComboWindowPlaysTheNextAttackAfterItTheFirst)
	{
		struct FCase
		{
			double SecondClickAfter;
			int32 AttackPlaying;
			uint8 AttackNumber;
		};
		const FCase Cases[] = {
			{0.3, 1, 1}, // the first attack is still swinging: dropped
			{0.6, 2, 2}, // the window is open: the combo goes on
			{1.0, 1, 1}, // the window closed and the combo reset: it starts over
		};
		for (const FCase& Case : Cases)
		{
			CombatBehaviourTest Test;
			Test.TapAttack();
			ASSERT_EQ(Test.PlayingAttack(), 1);
			Test.World.AdvanceSeconds(Case.SecondClickAfter);
			Test.TapAttack();
			EXPECT_EQ(Test.PlayingAttack(), Case.AttackPlaying) << "second click after " << Case.SecondClickAfter << " s";
			EXPECT_EQ(Test.AttackNumber(), Case.AttackNumber) << "second click after " << Case.SecondClickAfter << " s";
		}
	}

	// The third attack is the combo's last: no click chains out of it, and once it has played the
	// next click starts the combo again.
	TEST(CombatBehaviourTest, TheThirdAttackEndsTheComboAndTheNextClickStartsItOver)
	{
		CombatBehaviourTest Test;
		for (int32 Attack = 1; Attack <= 3; ++Attack)
		{
			Test.TapAttack();
			EXPECT_EQ(Test.PlayingAttack(), Attack);
			Test.World.AdvanceSeconds(0.6);
		}
		Test.TapAttack();
		EXPECT_EQ(Test.PlayingAttack(), 3) << "no fourth attack";
		Test.World.AdvanceSeconds(0.4);
		EXPECT_EQ(Test.PlayingAttack(), 0);
		EXPECT_EQ(Test.AttackNumber(), 0);
		Test.TapAttack();
		EXPECT_EQ(Test.PlayingAttack(), 1);
	}

	// An attack cut short by the build motion never reaches its combo notifies; the combo ends with
	// it, so the next click attacks again from the first attack.
	TEST(CombatBehaviourTest, AnAttackCutShortByAnotherMontageEndsTheCombo)
	{
		CombatBehaviourTest Test;
		Test.TapAttack();
		Test.TapAttack();
		Test.World.AdvanceSeconds(0.1);
		UAnimMontage* Build = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Construction/AM_BuildTrap"));
		ASSERT_NE(Build, nullptr);
		Test.Anim->Montage_Play(Build);
		Test.World.Tick();
		EXPECT_EQ(Test.AttackNumber(), 0);
		Test.World.AdvanceSeconds(1.0);
		Test.TapAttack();
		EXPECT_EQ(Test.PlayingAttack(), 1);
	}

	// An attack beside an enemy: the hero turns to it, the trail shows while the attack window is
	// open, the blade hurts the enemy once, splashes paint on it and rings once.
	TEST(CombatBehaviourTest, AnAttackShowsTheTrailAndSplashesPaintOnTheEnemyItHurts)
	{
		CombatBehaviourTest Test(true);
		ASSERT_NE(Test.Enemy, nullptr);
		const int32 FullHealth = IDamageable::Execute_GetHPMax(Test.Enemy);
		UNiagaraComponent* Trail = Part<UNiagaraComponent>(Test.Hero->MeleeWeapon, TEXT("Trail"));
		ASSERT_NE(Trail, nullptr);
		UNiagaraFunctionLibrary::ClearRecordedSpawns();
		Test.World->ClearRecordedSounds();

		Test.TapAttack();
		Test.World.AdvanceSeconds(0.3);
		EXPECT_TRUE(Trail->IsActive()) << "inside the attack window";
		EXPECT_NEAR(Test.Hero->GetActorRotation().Yaw, 90.0, 0.5) << "turned toward the enemy";
		Test.World.AdvanceSeconds(0.3);
		EXPECT_FALSE(Trail->IsActive()) << "after the window";

		const int32 Health = FMath::RoundToInt(IDamageable::Execute_GetHPNormalized(Test.Enemy) * float(FullHealth));
		EXPECT_EQ(Health, FullHealth - ReflectedMember<int32>(Test.Hero, TEXT("powerAttack"))) << "hurt once";
		const TArray<FRecordedNiagaraSpawn> Spawns = UNiagaraFunctionLibrary::GetRecordedSpawns(Test.World.Get());
		ASSERT_EQ(Spawns.Num(), 1);
		EXPECT_EQ(Spawns[0].SystemPath, TEXT("/Game/Characters/Weapon/NS_PaintSplash.NS_PaintSplash"));
		EXPECT_TRUE(Spawns[0].Location.Equals(Test.Enemy->GetActorLocation(), 1.0));
		int32 HitSounds = 0;
		for (const FRecordedSound& Sound : Test.World->GetRecordedSounds())
		{
			HitSounds += Sound.Sound != nullptr && Sound.Sound->GetName() == TEXT("SC_SwordHit");
		}
		EXPECT_EQ(HitSounds, 1);
	}

	// In the air the blade is put away; back on the ground it is shown again.
	TEST(CombatBehaviourTest, TheBladeIsHiddenInTheAirAndShownOnLanding)
	{
		CombatBehaviourTest Test;
		USceneComponent* Blade = Part<USceneComponent>(Test.Hero->MeleeWeapon, TEXT("Blade"));
		UNiagaraComponent* Trail = Part<UNiagaraComponent>(Test.Hero->MeleeWeapon, TEXT("Trail"));
		ASSERT_NE(Blade, nullptr);
		APlayerController* Controller = Test.World.GetPlayerController();
		Controller->InputKey(FInputKeyParams(EKeys::SpaceBar, IE_Pressed));
		Test.World.Tick(3);
		Controller->InputKey(FInputKeyParams(EKeys::SpaceBar, IE_Released));
		Test.World.Tick();
		EXPECT_EQ(Test.Hero->CharacterState, ECharacterState::InAir);
		EXPECT_FALSE(Blade->IsVisible());
		EXPECT_FALSE(Trail->IsVisible()) << "the trail goes with the blade";
		Test.World.AdvanceSeconds(2.0);
		EXPECT_EQ(Test.Hero->CharacterState, ECharacterState::Default);
		EXPECT_TRUE(Blade->IsVisible());
		EXPECT_TRUE(Trail->IsVisible());
	}
}
