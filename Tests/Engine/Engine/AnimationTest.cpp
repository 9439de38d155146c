#include "TestWorld.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Content/ContentLoader.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "UObject/BlueprintClass.h"

#include <gtest/gtest.h>

namespace
{
	UAnimMontage* MakeMontage(float Length)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>();
		Montage->SequenceLength = Length;
		return Montage;
	}

	ACharacter* PlaceAnimatedCharacter(FTestWorld& World, UClass* AnimClass = UAnimInstance::StaticClass())
	{
		ACharacter* Character = World.Place<ACharacter>();
		Character->GetMesh()->AnimClass = AnimClass;
		World.StartPlay();
		return Character;
	}

	// What the test animation blueprint's notify events saw: "name@position of the montage".
	TArray<FString> GNotifyLog;

	void LogNotify(const TCHAR* Name, UObject* Self)
	{
		const UAnimInstance* Anim = CastChecked<UAnimInstance>(Self);
		GNotifyLog.Add(FString::Printf(TEXT("%s@%g"), Name, double(Anim->Montage_GetPosition(nullptr))));
	}

	const bool GNotifyBehavioursRegistered = [] {
		Blueprint::RegisterBehaviour(FName(TEXT("TestNotifySwing")), [](UObject* Self, void*) { LogNotify(TEXT("Swing"), Self); });
		Blueprint::RegisterBehaviour(FName(TEXT("TestNotifyRest")), [](UObject* Self, void*) { LogNotify(TEXT("Rest"), Self); });
		return true;
	}();

	UClass* NotifiedAnimClass()
	{
		FString Error;
		UClass* Class = Content::ResolveClass(TEXT("/Game/ContentTest/BP/ABP_Notified"), Error);
		EXPECT_NE(Class, nullptr) << Error;
		return Class;
	}
}

TEST(Animation, SocketsOfTheMeshAssetFollowTheComponent)
{
	FTestWorld World;
	ACharacter* Character = World.Place<ACharacter>(ACharacter::StaticClass(), FVector(100, 0, 0), FRotator(0, 90, 0));
	USkeletalMesh* Asset = NewObject<USkeletalMesh>();
	Asset->AddSocket(FName(TEXT("hand_r")), FVector(10, 0, 50));
	USkeletalMeshComponent* Mesh = Character->GetMesh();
	Mesh->SetSkeletalMesh(Asset);
	EXPECT_TRUE(Mesh->DoesSocketExist(FName(TEXT("hand_r"))));
	// Turned by the actor's yaw: the socket's forward offset points along +Y.
	EXPECT_TRUE(Mesh->GetSocketLocation(FName(TEXT("hand_r"))).Equals(FVector(100, 10, 50), 1e-6));
	// A socket the mesh does not have answers with the component itself.
	EXPECT_TRUE(Mesh->GetSocketLocation(FName(TEXT("nope"))).Equals(FVector(100, 0, 0), 1e-6));
	EXPECT_TRUE(Mesh->GetSocketLocation(NAME_None).Equals(FVector(100, 0, 0), 1e-6));
}

TEST(Animation, AMontageAdvancesWithTheMeshAndStopsAtItsEnd)
{
	FTestWorld World;
	ACharacter* Character = PlaceAnimatedCharacter(World);
	UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
	ASSERT_NE(Anim, nullptr);
	EXPECT_EQ(Anim->GetOwningActor(), Character);
	EXPECT_EQ(World.Place<ACharacter>()->GetMesh()->GetAnimInstance(), nullptr) << "no animation class, no instance";

	UAnimMontage* Montage = MakeMontage(1.0f);
	TArray<FString> Log;
	EXPECT_EQ(Anim->Montage_Play(Montage, 2.0f), 1.0f);
	FOnMontageBlendingOutStarted BlendingOut;
	BlendingOut.BindLambda([&Log](UAnimMontage*, bool bInterrupted) { Log.Add(bInterrupted ? TEXT("interrupted") : TEXT("finished")); });
	Anim->Montage_SetBlendingOutDelegate(BlendingOut, Montage);

	World.DeltaSeconds = 0.1f;
	World.Tick(2);
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 0.4f, 1e-5);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
	World.Tick(3);
	EXPECT_FALSE(Anim->Montage_IsPlaying(nullptr));
	ASSERT_EQ(Log.Num(), 1);
	EXPECT_EQ(Log[0], FString(TEXT("finished")));

	// Playing over a montage interrupts it; the return value follows the requested kind.
	UAnimMontage* Other = MakeMontage(3.0f);
	EXPECT_EQ(Character->PlayAnimMontage(Montage), 1.0f);
	Anim->Montage_SetBlendingOutDelegate(BlendingOut);
	EXPECT_EQ(Anim->Montage_Play(Other, 2.0f, EMontagePlayReturnType::Duration), 1.5f);
	EXPECT_EQ(Log.Last(), FString(TEXT("interrupted")));
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Other);
	EXPECT_EQ(Anim->Montage_Play(nullptr), 0.0f);
	EXPECT_EQ(Anim->Montage_Play(MakeMontage(0.0f)), 0.0f);
	EXPECT_EQ(Anim->Montage_Play(Other, 0.0f), 0.0f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Other) << "a refused play stops nothing";
	Character->StopAnimMontage();
	EXPECT_EQ(Character->GetCurrentMontage(), nullptr);
}

TEST(Animation, AMontagePlaysFromItsSectionAtItsRate)
{
	FTestWorld World;
	ACharacter* Character = PlaceAnimatedCharacter(World);
	UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
	UAnimMontage* Montage = MakeMontage(2.0f);
	Montage->AddSection(FName(TEXT("Start")), 0.0f);
	Montage->AddSection(FName(TEXT("Finish")), 1.5f);
	EXPECT_EQ(Montage->GetSectionIndex(FName(TEXT("Finish"))), 1);
	EXPECT_EQ(Montage->GetSectionIndex(NAME_None), INDEX_NONE);

	TArray<FString> Log;
	FOnMontageEnded Ended;
	Ended.BindLambda([&Log](UAnimMontage*, bool bInterrupted) { Log.Add(bInterrupted ? TEXT("interrupted") : TEXT("finished")); });

	// Twice as fast from "Finish": the half second left takes a quarter of a second.
	EXPECT_EQ(Character->PlayAnimMontage(Montage, 2.0f, FName(TEXT("Finish"))), 1.0f);
	Anim->Montage_SetEndDelegate(Ended, Montage);
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.5f);
	World.DeltaSeconds = 0.1f;
	World.Tick(2);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 1.9f, 1e-5);
	World.Tick();
	EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
	ASSERT_EQ(Log.Num(), 1);
	EXPECT_EQ(Log[0], FString(TEXT("finished")));

	// A section the montage does not have plays it from its start; a jump moves it while it plays.
	Character->PlayAnimMontage(Montage, 1.0f, FName(TEXT("Nowhere")));
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 0.0f);
	Anim->Montage_JumpToSection(FName(TEXT("Finish")));
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.5f);
	Anim->Montage_JumpToSection(FName(TEXT("Nowhere")), Montage);
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.5f);
	Anim->Montage_SetEndDelegate(Ended, Montage);
	Character->StopAnimMontage(Montage);
	EXPECT_EQ(Log.Last(), FString(TEXT("interrupted")));
}

// Named notifies reach the animation blueprint's "AnimNotify_" events once each, earliest first
// within an update whatever their order on the montage, from the montage's first moment to its
// last; a notify the montage's class has no event for is passed over.
TEST(Animation, NamedNotifiesRaiseTheAnimationBlueprintsEventsInTimeOrder)
{
	FTestWorld World;
	ACharacter* Character = World.Place<ACharacter>();
	Character->GetMesh()->AnimClass = NotifiedAnimClass();
	ACharacter* Plain = World.Place<ACharacter>();
	Plain->GetMesh()->AnimClass = UAnimInstance::StaticClass();
	World.StartPlay();
	UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
	UAnimInstance* PlainAnim = Plain->GetMesh()->GetAnimInstance();
	ASSERT_NE(Anim, nullptr);
	ASSERT_NE(PlainAnim, nullptr);

	UAnimMontage* Montage = MakeMontage(1.0f);
	Montage->AddNamedNotify(FName(TEXT("Swing")), 0.0f);
	Montage->AddNamedNotify(FName(TEXT("Rest")), 0.6f);
	Montage->AddNamedNotify(FName(TEXT("Swing")), 0.55f);
	Montage->AddNamedNotify(FName(TEXT("Unheard")), 0.3f);
	Montage->AddNamedNotify(FName(TEXT("Rest")), 1.0f);
	GNotifyLog.Reset();
	Anim->Montage_Play(Montage);
	// The same montage on an instance without the events plays through as before.
	PlainAnim->Montage_Play(Montage);
	World.DeltaSeconds = 0.25f;
	World.Tick(5);
	EXPECT_EQ(GNotifyLog, (TArray<FString>{TEXT("Swing@0.25"), TEXT("Swing@0.75"), TEXT("Rest@0.75"), TEXT("Rest@1")}));
	EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
	EXPECT_FALSE(PlainAnim->Montage_IsPlaying(Montage));
}

// A notify right where a play starts or a jump lands is raised; one passed before a jump back is
// raised again when playback passes it again; a stopped montage raises nothing more.
TEST(Animation, NamedNotifiesFollowStartsJumpsAndStops)
{
	FTestWorld World;
	ACharacter* Character = PlaceAnimatedCharacter(World, NotifiedAnimClass());
	UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
	UAnimMontage* Montage = MakeMontage(1.0f);
	Montage->AddSection(FName(TEXT("Start")), 0.0f);
	Montage->AddSection(FName(TEXT("Late")), 0.5f);
	Montage->AddNamedNotify(FName(TEXT("Swing")), 0.25f);
	Montage->AddNamedNotify(FName(TEXT("Rest")), 0.5f);
	World.DeltaSeconds = 0.25f;

	GNotifyLog.Reset();
	Anim->Montage_Play(Montage, 1.0f, EMontagePlayReturnType::MontageLength, 0.25f);
	World.Tick();
	EXPECT_EQ(GNotifyLog, (TArray<FString>{TEXT("Swing@0.5"), TEXT("Rest@0.5")})) << "the start's notify, then the one reached";

	GNotifyLog.Reset();
	Anim->Montage_JumpToSection(FName(TEXT("Start")));
	World.Tick(2);
	EXPECT_EQ(GNotifyLog, (TArray<FString>{TEXT("Swing@0.25"), TEXT("Rest@0.5")})) << "passed again after the jump back";

	GNotifyLog.Reset();
	Anim->Montage_JumpToSection(FName(TEXT("Late")));
	World.Tick();
	EXPECT_EQ(GNotifyLog, (TArray<FString>{TEXT("Rest@0.75")})) << "the notify where the jump landed";

	GNotifyLog.Reset();
	Anim->Montage_Play(Montage);
	Anim->Montage_Stop(0.1f, Montage);
	World.Tick(4);
	EXPECT_TRUE(GNotifyLog.IsEmpty());
}
