/*
 * Plays an attack montage with a hit detection window and checks who is hurt, how often the sound
 * plays and which character receives the events. The helpers build the montage and characters able
 * to play it; the tests then step the world by 0.1 s and read the outcome. The first test reads
 * health and recorded sounds, the second the shared event log. Characters are placed before play
 * starts, and montages are played after it.
 */
#include "CombatTestSupport.h"
#include "Gameplay/ANS_HitDetection.h"
#include "Animation/AnimMontage.h"
#include "Engine/SkeletalMesh.h"
#include "Sound/SoundCue.h"

#include <gtest/gtest.h>

using namespace CombatTest;

namespace
{
	// An attack montage of one second whose hit window runs from 0.25 to 0.65 s, a 50-unit sphere
	// at the "weapon" socket.
	UAnimMontage* MakeAttackMontage()
	{
		UANS_HitDetection* Notify = NewObject<UANS_HitDetection>();
		Blueprint::SetPropertyByText(Notify, TEXT("radius"), TEXT("50"));
		Blueprint::SetPropertyByText(Notify, TEXT("SocketForAttack"), TEXT("weapon"));
		UAnimMontage* Montage = NewObject<UAnimMontage>();
		Montage->SequenceLength = 1.0f;
		// The last argument is a duration, not an end time: 0.25 + 0.4 = 0.65. The montage holds
		// this one notify object, so characters playing the montage share it.
		Montage->AddNotifyState(Notify, 0.25f, 0.4f);
		return Montage;
	}

	// A character that animates, with its weapon socket 100 units ahead.
	ACharacterBase* PlaceAttacker(FTestWorld& World, UClass* Class, const FVector& Location, FName Name)
	{
		ACharacterBase* Character = World.Place<ACharacterBase>(Class, Location, FRotator::ZeroRotator, Name);
		USkeletalMesh* Asset = NewObject<USkeletalMesh>(Character);
		Asset->AddSocket(FName(TEXT("weapon")), FVector(100, 0, 0));
		Character->GetMesh()->SetSkeletalMesh(Asset);
		// A montage plays through an anim instance, so without this class the mesh would have
		// nothing to run it.
		Character->GetMesh()->AnimClass = UAnimInstance::StaticClass();
		return Character;
	}
}

TEST(ANS_HitDetection, AnAttackWindowHurtsEachEnemyInTheSphereOnceAndSoundsOnce)
{
	FTestWorld World;
	World.DeltaSeconds = 0.1f;
	ACharacterBase* Attacker = PlaceAttacker(World, ACharacterBase::StaticClass(), FVector::ZeroVector, FName(TEXT("Attacker")));
	USoundCue* HitSound = NewObject<USoundCue>();
	Blueprint::SetPropertyByText(Attacker, TEXT("hitSound"), HitSound->GetPathName());
	// The sphere is centred at (100, 0, 0) with radius 50. The pair at Y 70 and -70 have their
	// centres outside it and are reached by their capsules; they mirror each other, so only their
	// class decides who is hurt. The far enemy is 300 units from the centre.
	ACharacterBase* Near = World.Place<ACharacterBase>(EnemyClass(), FVector(150, 0, 0));
	ACharacterBase* Beside = World.Place<ACharacterBase>(EnemyClass(), FVector(100, 70, 0));
	ACharacterBase* Far = World.Place<ACharacterBase>(EnemyClass(), FVector(400, 0, 0));
	ACharacterBase* NotAnEnemy = World.Place<ACharacterBase>(ACharacterBase::StaticClass(), FVector(100, -70, 0));
	World.StartPlay();
	ASSERT_EQ(IntProperty(Attacker, TEXT("powerAttack")), 10);

	UAnimMontage* Montage = MakeAttackMontage();
	EXPECT_GT(Attacker->PlayAnimMontage(Montage), 0.0f);
	// Twelve steps make 1.2 s, past the end of the one-second montage, so the window has closed
	// before the checks.
	World.Tick(12);
	// One hit of 10 is taken although several updates fall inside the window; a hit on each of
	// five updates would leave 50.
	EXPECT_EQ(IntProperty(Near, TEXT("CurrentHp")), 90);
	EXPECT_EQ(IntProperty(Beside, TEXT("CurrentHp")), 90);
	EXPECT_EQ(IntProperty(Far, TEXT("CurrentHp")), 100);
	EXPECT_EQ(IntProperty(NotAnEnemy, TEXT("CurrentHp")), 100);
	EXPECT_EQ(IntProperty(Attacker, TEXT("CurrentHp")), 100) << "the attacker's own capsule is in its sphere";
	ASSERT_EQ(World->GetRecordedSounds().Num(), 1);
	EXPECT_EQ(World->GetRecordedSounds()[0].Sound.Get(), HitSound);
	// At the weapon socket (characters may be falling meanwhile: only the height is free).
	EXPECT_NEAR(World->GetRecordedSounds()[0].Location.X, 100.0, 1e-6);
	EXPECT_NEAR(World->GetRecordedSounds()[0].Location.Y, 0.0, 1e-6);

	// The next window starts afresh: the same enemies are hurt and the sound plays again.
	Attacker->PlayAnimMontage(Montage);
	World.Tick(12);
	EXPECT_EQ(IntProperty(Near, TEXT("CurrentHp")), 80);
	EXPECT_EQ(World->GetRecordedSounds().Num(), 2);

	// An empty sphere plays nothing.
	Near->Destroy();
	Beside->Destroy();
	Attacker->PlayAnimMontage(Montage);
	World.Tick(12);
	EXPECT_EQ(World->GetRecordedSounds().Num(), 2);
}

TEST(ANS_HitDetection, OneNotifyDrivesEachMeshThatPlaysItsAnimationForItsOwnOwner)
{
	UClass* Logging = Blueprint::CreateClass(ACharacterBase::StaticClass(), TEXT("/Temp/BP_LoggingAttacker"));
	for (const TCHAR* Event : {TEXT("StartAttackEvent"), TEXT("HitDetect"), TEXT("EndAttack")})
	{
		const FString Name(Event);
		// The name is captured by value because the override outlives this loop iteration.
		Blueprint::OverrideFunction(Logging, FName(Event), [Name](UObject* Self, void*) { Log().Add(Name + TEXT(" ") + Self->GetName()); });
	}
	FTestWorld World;
	World.DeltaSeconds = 0.1f;
	ACharacterBase* First = PlaceAttacker(World, Logging, FVector::ZeroVector, FName(TEXT("First")));
	ACharacterBase* Second = PlaceAttacker(World, Logging, FVector(0, 1000, 0), FName(TEXT("Second")));
	// A mesh whose owner is no attacker plays the same window without effect.
	ACharacter* Bystander = World.Place<ACharacter>();
	Bystander->GetMesh()->AnimClass = UAnimInstance::StaticClass();
	World.StartPlay();
	// The log is static and outlives a test, so older lines would spoil the counts below.
	Log().Reset();

	UAnimMontage* Montage = MakeAttackMontage();
	First->PlayAnimMontage(Montage);
	Bystander->PlayAnimMontage(Montage);
	World.Tick(3); // First's window is open
	// Second starts 0.3 s late, so its window opens at 0.55 s on First's clock, before First's
	// closes at 0.65 s. The shared notify must therefore keep the two owners apart.
	Second->PlayAnimMontage(Montage);
	World.Tick(12);

	TArray<FString> Starts, Ends, SecondHits;
	for (const FString& Line : Log())
	{
		if (Line.StartsWith(TEXT("StartAttackEvent"))) { Starts.Add(Line); }
		if (Line.StartsWith(TEXT("EndAttack"))) { Ends.Add(Line); }
		if (Line == TEXT("HitDetect Second")) { SecondHits.Add(Line); }
	}
	ASSERT_EQ(Starts.Num(), 2);
	EXPECT_EQ(Starts[0], FString(TEXT("StartAttackEvent First")));
	EXPECT_EQ(Starts[1], FString(TEXT("StartAttackEvent Second")));
	ASSERT_EQ(Ends.Num(), 2);
	EXPECT_EQ(Ends[0], FString(TEXT("EndAttack First")));
	EXPECT_EQ(Ends[1], FString(TEXT("EndAttack Second")));
	// The updates ending at 0.3, 0.4, 0.5, 0.6 and 0.7 s reach into the window; the last one
	// covers its end at 0.65.
	EXPECT_EQ(SecondHits.Num(), 5) << "a hit test on every animation update that reaches into the window";
	// Two starts, two ends and five hit tests for each attacker make 14 lines, which leaves no
	// room for one from the bystander.
	EXPECT_EQ(Log().Num(), 2 + 2 + 5 + 5);
}
