// Footsteps: the animation instance finds the ground under its character and the play level's
// game mode plays that ground's cue at the foot, once; outside a play level, or with a cue or
// the footstep asset missing, a step is silent.

#include <gtest/gtest.h>

#include <iterator>

#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "Gameplay/ABP_CharacterBase.h"
#include "Gameplay/SoundStepsReference.h"
#include "Gameplay/VarnockGameMode.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "Sound/SoundCue.h"

namespace
{
	// The cues of the footstep asset, one per ground, alive for the whole run.
	USoundCue* StepCue(const TCHAR* Name)
	{
		static TMap<FString, USoundCue*> Cues;
		if (USoundCue** Found = Cues.Find(Name))
		{
			return *Found;
		}
		USoundCue* New = NewObject<USoundCue>(GetTransientPackage(), USoundCue::StaticClass(), FName(Name));
		Cues.Add(Name, New);
		return New;
	}

	USoundStepsReference* NewSoundSteps(bool bWithWood = true)
	{
		USoundStepsReference* Steps = NewObject<USoundStepsReference>(GetTransientPackage());
		ReflectedMember<USoundCue*>(Steps, TEXT("FootstepsDirt")) = StepCue(TEXT("SC_StepDirt"));
		ReflectedMember<USoundCue*>(Steps, TEXT("FootstepsConcrete")) = StepCue(TEXT("SC_StepConcrete"));
		ReflectedMember<USoundCue*>(Steps, TEXT("FootstepsWood")) = bWithWood ? StepCue(TEXT("SC_StepWood")) : nullptr;
		ReflectedMember<USoundCue*>(Steps, TEXT("FootstepsMetal")) = StepCue(TEXT("SC_StepMetal"));
		return Steps;
	}

	struct FStepParms
	{
		FName socketToGetLocation;
	};

	// A level of ground pads along X, 2000 apart, their tops at Z = 0, each of its own surface (or
	// with no physical material), and a character that walks from one to the next with an
	// animation instance of the game.
	class FFootstepLevel
	{
	public:
		static constexpr double PadSpacing = 2000.0;

		// Adds a pad and gives back the X of its centre. Surface < 0: a pad without a material.
		double AddPad(int32 Surface)
		{
			const double X = PadSpacing * Pads++;
			AActor* Pad = World.Place<AActor>(AActor::StaticClass(), FVector(X, 0.0, -50.0));
			UBoxComponent* Box = NewObject<UBoxComponent>(Pad);
			Box->SetBoxExtent(FVector(300.0, 300.0, 50.0));
			Pad->SetRootComponent(Box);
			Box->SetWorldLocation(FVector(X, 0.0, -50.0));
			if (Surface >= 0)
			{
				UPhysicalMaterial* Material = NewObject<UPhysicalMaterial>(GetTransientPackage());
				Material->SurfaceType = EPhysicalSurface(Surface);
				Box->SetPhysMaterialOverride(Material);
			}
			return X;
		}

		void Start(UClass* GameModeClass = AVarnockGameMode::StaticClass(), USoundStepsReference* Steps = NewSoundSteps())
		{
			GEngine->StartPlay(World.Get(), GameModeClass, [Steps](AGameModeBase* GM) {
				GM->DefaultPawnClass = ACharacter::StaticClass();
				if (Cast<AVarnockGameMode>(GM) != nullptr)
				{
					ReflectedMember<USoundStepsReference*>(GM, TEXT("Soundsteps")) = Steps;
				}
			});
			Character = Cast<ACharacter>(World.GetPawn());
			ASSERT_NE(Character, nullptr);
			USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(GetTransientPackage());
			Skeleton->AddSocket(FName(TEXT("foot_l")), FVector(0.0, -12.0, 8.0));
			Character->GetMesh()->SetSkeletalMesh(Skeleton);
			Character->GetMesh()->SetAnimInstanceClass(UABP_CharacterBase::StaticClass());
			Anim = Cast<UABP_CharacterBase>(Character->GetMesh()->GetAnimInstance());
			ASSERT_NE(Anim, nullptr);
			Anim->Character = Character;
		}

		// Stands the character with its capsule's foot Height above the pad's top.
		void StandOver(double X, double Height = 0.0)
		{
			Character->SetActorLocation(FVector(X, 0.0, 88.0 + Height));
		}

		void Step(const TCHAR* Socket = TEXT("foot_l"))
		{
			FStepParms Parms{ FName(Socket) };
			Anim->ProcessEvent(Anim->FindFunction(FName(TEXT("PlaySoundStep"))), &Parms);
		}

		// The sounds played so far, by name.
		TArray<FString> Played() const
		{
			TArray<FString> Names;
			for (const FRecordedSound& Sound : World->GetRecordedSounds())
			{
				Names.Add(Sound.Sound.IsValid() ? Sound.Sound->GetName() : Sound.SoundPath);
			}
			return Names;
		}

		FTestWorld World;
		ACharacter* Character = nullptr;
		UABP_CharacterBase* Anim = nullptr;
		int32 Pads = 0;
	};

	class FootstepTest : public ::testing::Test, protected FFootstepLevel
	{
	};

	TEST_F(FootstepTest, EachGroundPlaysItsCueOnceAtTheFoot)
	{
		struct FCase
		{
			const char* What;
			int32 Surface;          // -1: no physical material
			double Height;          // of the capsule's foot above the pad
			EGroundType Ground;
			const TCHAR* Cue;
		};
		const FCase Cases[] = {
			{ "surface 1", 1, 0.0, EGroundType::DIRT, TEXT("SC_StepDirt") },
			{ "surface 2", 2, 0.0, EGroundType::CONCRETE, TEXT("SC_StepConcrete") },
			{ "surface 3", 3, 0.0, EGroundType::WOOD, TEXT("SC_StepWood") },
			// The trace starts inside the character's own capsule, which has no material: were it
			// not left out, every step would read as no ground.
			{ "surface 4", 4, 0.0, EGroundType::METAL, TEXT("SC_StepMetal") },
			{ "surface 5", 5, 0.0, EGroundType::NONE, TEXT("SC_StepDirt") },
			{ "the default surface", 0, 0.0, EGroundType::NONE, TEXT("SC_StepDirt") },
			{ "a ground without a physical material", -1, 0.0, EGroundType::NONE, TEXT("SC_StepDirt") },
			{ "metal just within reach", 4, 61.0, EGroundType::METAL, TEXT("SC_StepMetal") },
			{ "no ground within reach (mid-jump over metal)", 4, 63.0, EGroundType::NONE, TEXT("SC_StepDirt") },
		};
		TArray<double> PadX;
		for (const FCase& Case : Cases)
		{
			PadX.Add(AddPad(Case.Surface));
		}
		Start();

		for (int32 I = 0; I < int32(std::size(Cases)); ++I)
		{
			const FCase& Case = Cases[I];
			SCOPED_TRACE(Case.What);
			StandOver(PadX[I], Case.Height);
			EXPECT_EQ(Anim->GetGroundType(), Case.Ground);

			const int32 Before = World->GetRecordedSounds().Num();
			Step();
			ASSERT_EQ(World->GetRecordedSounds().Num(), Before + 1);
			const FRecordedSound& Sound = World->GetRecordedSounds().Last();
			EXPECT_EQ(Played().Last(), Case.Cue);
			EXPECT_TRUE(Sound.Location.Equals(Character->GetMesh()->GetComponentLocation() + FVector(0.0, -12.0, 8.0), 1e-6));
			EXPECT_EQ(Sound.Rotation, FRotator::ZeroRotator);
			EXPECT_EQ(Sound.VolumeMultiplier, 1.0f);
			EXPECT_EQ(Sound.PitchMultiplier, 1.0f);
			EXPECT_EQ(Sound.StartTime, 0.0f);
			EXPECT_FALSE(Sound.bIs2D);
			EXPECT_FALSE(Sound.OwningActor.IsValid());
		}
	}

	TEST_F(FootstepTest, AStepNamingNoSocketSoundsAtTheMesh)
	{
		const double X = AddPad(3);
		Start();
		StandOver(X);
		Step(TEXT("tail"));
		ASSERT_EQ(Played(), TArray<FString>({ TEXT("SC_StepWood") }));
		EXPECT_TRUE(World->GetRecordedSounds()[0].Location.Equals(Character->GetMesh()->GetComponentLocation(), 1e-6));
	}

	TEST_F(FootstepTest, TheAssetPlaysInTheWorldItIsGiven)
	{
		Start();
		const USoundStepsReference* Steps = ReflectedMember<USoundStepsReference*>(World->GetAuthGameMode(), TEXT("Soundsteps"));
		Steps->PlayFootSound(EGroundType::CONCRETE, FVector(1.0, 2.0, 3.0), World.Get());
		Steps->PlayFootSound(EGroundType::METAL, FVector(1.0, 2.0, 3.0), nullptr);
		EXPECT_EQ(Played(), TArray<FString>({ TEXT("SC_StepConcrete") }));
		EXPECT_EQ(World->GetRecordedSounds()[0].Location, FVector(1.0, 2.0, 3.0));
	}

	// Each case is a level of its own: which game mode, which footstep asset, which character.
	TEST(Footsteps, AStepIsSilentOutsideAPlayLevelOrWithoutItsCue)
	{
		struct FCase
		{
			const char* What;
			bool bPlayLevel;
			bool bSoundSteps;
			bool bWoodCue;
			bool bCharacter;
		};
		const FCase Cases[] = {
			{ "a level whose game mode is not the play level's", false, true, true, true },
			{ "no footstep asset on the game mode", true, false, true, true },
			{ "the ground's cue left unset", true, true, false, true },
			{ "no character set on the animation instance", true, true, true, false },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			FFootstepLevel Level;
			const double X = Level.AddPad(3);
			Level.Start(Case.bPlayLevel ? AVarnockGameMode::StaticClass() : AGameModeBase::StaticClass(),
				Case.bSoundSteps ? NewSoundSteps(Case.bWoodCue) : nullptr);
			Level.StandOver(X);
			if (!Case.bCharacter)
			{
				Level.Anim->Character = nullptr;
			}
			Level.Step();
			EXPECT_TRUE(Level.Played().IsEmpty());
		}
	}
}
