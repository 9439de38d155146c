// The player character: its components, the movement states and their transitions, the
// handler of each state, and falling out of the world.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TestShapes.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Gameplay/VarnockCharacter.h"
#include "UObject/ScriptDelegates.h"
#include "Sound/SoundCue.h"

namespace
{
	// The broadcasts of dynamic delegates made while it lives, as "Object.Delegate(args)".
	class FBroadcastLog
	{
	public:
		// Tracing prints each broadcast to stdout, so the log works by capturing stdout.
		// GoogleTest allows one stdout capture at a time, so two logs must not be live together.
		FBroadcastLog()
		{
			FMulticastScriptDelegate::SetTraceEnabled(true);
			::testing::internal::CaptureStdout();
		}
		// Covers a test that never asks for the broadcasts or leaves early on a failed assertion:
		// tracing goes off and stdout is given back either way.
		~FBroadcastLog() { Stop(); }

		// The broadcasts of the delegate (a property name) so far; ends the capture.
		TArray<FString> Of(const FString& Delegate)
		{
			// Only the first call ends the capture. Later calls search the same stored lines, so
			// broadcasts made after the first call are not in any result.
			Stop();
			TArray<FString> Out;
			// The dot and the bracket fix both ends of the name, so a delegate whose name merely
			// contains this one does not match.
			const FString Needle = FString(TEXT(".")) + Delegate + TEXT("(");
			for (const FString& Line : Lines)
			{
				const int32 At = Line.Find(Needle);
				if (Line.StartsWith(TEXT("Broadcast ")) && At != INDEX_NONE)
				{
					// Keeps the arguments without the closing bracket. For "Broadcast A.D(1, 2)"
					// the length is 19, At is 11 and the needle ".D(" has 3 characters, so 19 - 11
					// - 3 - 1 = 4 characters remain: "1, 2".
					Out.Add(Line.Mid(At + Needle.Len(), Line.Len() - At - Needle.Len() - 1));
				}
			}
			return Out;
		}

	private:
		void Stop()
		{
			if (!bStopped)
			{
				// Set first, so the destructor does nothing after an earlier call; the captured
				// text can be fetched only once per capture.
				bStopped = true;
				FMulticastScriptDelegate::SetTraceEnabled(false);
				const std::string Text = ::testing::internal::GetCapturedStdout();
				FString(Text.c_str()).ParseIntoArrayLines(Lines);
			}
		}

		TArray<FString> Lines;
		bool bStopped = false;
	};

	// A play world with a 400 x 400 slab (top at Z = 0) and a lower floor 1000 below, the
	// character standing on the slab as player 0's pawn.
	class VarnockCharacterTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Centre and half size: -50 + 50 puts the top at 0, and 200 each way makes the 400
			// wide slab. The lower floor's top is at -1050 + 50 = -1000.
			AddBox(FVector(0.0, 0.0, -50.0), FVector(200.0, 200.0, 50.0));
			AddBox(FVector(0.0, 0.0, -1050.0), FVector(5000.0, 5000.0, 50.0));
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			ASSERT_NE(Character, nullptr);
			// 96 is the capsule's half height, so its bottom touches the slab at Z = 0. X = 150
			// leaves 50 to the edge at 200, which keeps the walk off the ledge short.
			Character->SetActorLocation(FVector(150.0, 0.0, 96.0));
			World.Tick();
			ASSERT_EQ(Character->CharacterState, ECharacterState::Default);
		}

		AActor* AddBox(const FVector& Centre, const FVector& Extent) { return AddBlockingBox(World, Centre, Extent); }

		UCharacterMovementComponent* Movement() const { return Character->GetCharacterMovement(); }

		// Walks toward +X until the character leaves the slab.
		void WalkOffTheLedge()
		{
			// The limit of 120 ticks turns a character that never falls into a failure instead of
			// an endless loop. Input is added again each frame because the movement uses it up in
			// the tick.
			for (int32 I = 0; I < 120 && !Movement()->IsFalling(); ++I)
			{
				Character->AddMovementInput(FVector(1.0, 0.0, 0.0));
				World.Tick();
			}
			ASSERT_TRUE(Movement()->IsFalling());
		}

		void FallUntilLanded()
		{
			// 300 ticks are 5 seconds at 60 a second. A free fall of 1000 under gravity of 980
			// takes about 1.4 seconds, so the limit leaves plenty of room.
			for (int32 I = 0; I < 300 && Movement()->IsFalling(); ++I)
			{
				World.Tick();
			}
			ASSERT_FALSE(Movement()->IsFalling());
		}

		// Reflected members that tests read and set by name.
		template <typename T>
		T& Member(const TCHAR* Name) const
		{
			// T is not checked against the property's real type, so the caller must name exactly
			// that type. The reference points into the character, so writing through it changes
			// the live member.
			FProperty* Property = Character->GetClass()->FindPropertyByName(FName(Name));
			check(Property != nullptr);
			return *static_cast<T*>(Property->ContainerPtrToValuePtr(Character));
		}

		FTestWorld World;
		AVarnockCharacter* Character = nullptr;
	};

	TEST_F(VarnockCharacterTest, ConstructorSetsUpMovementCapsuleAndComponentsInOrder)
	{
		// The class default object holds what construction set, untouched by anything that happens
		// to the character during play.
		const AVarnockCharacter* Defaults = AVarnockCharacter::StaticClass()->GetDefaultObject<AVarnockCharacter>();
		EXPECT_TRUE(Defaults->PrimaryActorTick.bCanEverTick);
		EXPECT_FLOAT_EQ(Defaults->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 42.0f);
		EXPECT_FLOAT_EQ(Defaults->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 96.0f);
		EXPECT_FALSE(Defaults->bUseControllerRotationPitch);
		EXPECT_FALSE(Defaults->bUseControllerRotationYaw);
		EXPECT_FALSE(Defaults->bUseControllerRotationRoll);

		const UCharacterMovementComponent* Move = Defaults->GetCharacterMovement();
		EXPECT_TRUE(Move->bOrientRotationToMovement);
		EXPECT_EQ(Move->RotationRate, FRotator(0.0, 500.0, 0.0));
		EXPECT_FLOAT_EQ(Move->JumpZVelocity, 700.0f);
		EXPECT_FLOAT_EQ(Move->AirControl, 0.35f);
		EXPECT_FLOAT_EQ(Move->MaxWalkSpeed, 500.0f);
		EXPECT_FLOAT_EQ(Move->MinAnalogWalkSpeed, 20.0f);
		EXPECT_FLOAT_EQ(Move->BrakingDecelerationWalking, 2000.0f);

		// The game's components follow the engine's, in this order and under these names.
		TArray<FString> Names;
		for (UActorComponent* C : Character->GetComponentsList())
		{
			Names.Add(C->GetName());
		}
		const TArray<FString> Expected = {TEXT("CameraBoom"), TEXT("FollowCamera"), TEXT("ConstructionComponent"),
			TEXT("CameraTransitionComponent"), TEXT("PaintSprayMesh"), TEXT("AudioPlannerCPP")};
		int32 Next = 0;
		for (const FString& Name : Names)
		{
			// Next moves on only at a match, so other components may stand between the expected
			// ones, but a wrong order leaves it short. With FollowCamera ahead of CameraBoom it
			// would stop at 1.
			if (Next < Expected.Num() && Name == Expected[Next])
			{
				++Next;
			}
		}
		EXPECT_EQ(Next, Expected.Num()) << "components in creation order";

		USpringArmComponent* Boom = Character->GetCameraBoom();
		EXPECT_EQ(Boom->GetAttachParent(), Character->GetCapsuleComponent());
		EXPECT_FLOAT_EQ(Boom->TargetArmLength, 400.0f);
		EXPECT_TRUE(Boom->bUsePawnControlRotation);
		EXPECT_EQ(Character->GetFollowCamera()->GetAttachParent(), Boom);
		EXPECT_EQ(Character->GetFollowCamera()->GetAttachSocketName(), USpringArmComponent::SocketName);
		EXPECT_FALSE(Character->GetFollowCamera()->bUsePawnControlRotation);
		EXPECT_EQ(Character->PaintSprayMesh->GetAttachParent(), nullptr);
		EXPECT_EQ(Character->GetPlannerAudio()->GetAttachParent(), nullptr);
		EXPECT_NE(Character->GetConstructionComponent(), nullptr);
		EXPECT_NE(Character->GetCameraTransitionComponent(), nullptr);

		// Bound once each, by name.
		EXPECT_EQ(Character->LandedDelegate.Num(), 1);
		EXPECT_TRUE(Character->LandedDelegate.Contains(Character, FName(TEXT("OnLandedEvent"))));
		EXPECT_EQ(Character->MovementModeChangedDelegate.Num(), 1);
		EXPECT_TRUE(Character->MovementModeChangedDelegate.Contains(Character, FName(TEXT("OnMovementModeModification"))));
		// Only the binding is checked here, not the count, so other listeners on this delegate do
		// not fail the test.
		EXPECT_TRUE(Character->OnCharacterStateChanged.Contains(Character, FName(TEXT("OnChangingState"))));

		// The follow camera sits at the boom's end, 400 behind the character along the view.
		const FVector Camera = Character->GetFollowCamera()->GetComponentLocation();
		const FRotator View = Character->GetControlRotation();
		EXPECT_NEAR(FVector::Dist(Camera, Character->GetActorLocation()), 400.0, 1e-3);
		// The dot product of two unit vectors is 1 only when they point the same way; together
		// with the distance above this fixes the camera's position.
		EXPECT_NEAR(FVector::DotProduct((Character->GetActorLocation() - Camera).GetSafeNormal(), View.Vector()), 1.0, 1e-6);
	}

	TEST_F(VarnockCharacterTest, ChangeCharacterStateBroadcastsRealChangesOnly)
	{
		FBroadcastLog Log;
		UFunction* Change = Character->FindFunction(FName(TEXT("ChangeCharacterState")));
		ASSERT_NE(Change, nullptr);
		auto Call = [&](ECharacterState State) {
			// The state is the function's only parameter, so its address can serve as the whole
			// parameter block.
			Character->ProcessEvent(Change, &State);
		};
		// Default to Default and NONE to NONE change nothing; only the middle call does, hence the
		// single broadcast below.
		Call(ECharacterState::Default);
		Call(ECharacterState::NONE);
		Call(ECharacterState::NONE);
		EXPECT_EQ(Character->CharacterState, ECharacterState::NONE);
		// This ends the capture, so the change made by the planner input further down is not
		// counted.
		const TArray<FString> Broadcasts = Log.Of(TEXT("OnCharacterStateChanged"));
		ASSERT_EQ(Broadcasts.Num(), 1);
		EXPECT_NE(Broadcasts[0].Find(TEXT("Default")), INDEX_NONE);
		EXPECT_NE(Broadcasts[0].Find(TEXT("NONE")), INDEX_NONE);

		// The planner input from NONE goes back to the ground state.
		Character->TogglePlanner();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
	}

	TEST_F(VarnockCharacterTest, WalkingOffALedgeGoesInAirAndLandingGoesBackToDefault)
	{
		FBroadcastLog Log;
		// Shown before the walk, so the test can tell that leaving the ground keeps it visible and
		// that landing is what hides it.
		Character->PaintSprayMesh->SetVisibility(true);
		WalkOffTheLedge();
		EXPECT_EQ(Character->CharacterState, ECharacterState::InAir);
		EXPECT_TRUE(Character->PaintSprayMesh->IsVisible());
		FallUntilLanded();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
		EXPECT_FALSE(Character->PaintSprayMesh->GetVisibleFlag()) << "landing hides the paint spray";

		const TArray<FString> Changes = Log.Of(TEXT("OnCharacterStateChanged"));
		ASSERT_EQ(Changes.Num(), 2) << "one change into the air, one back";
		// Position 0 means the old state is the first argument; the new state follows it.
		EXPECT_EQ(Changes[0].Find(TEXT("Default")), 0);
		EXPECT_NE(Changes[0].Find(TEXT("InAir")), INDEX_NONE);
		EXPECT_EQ(Changes[1].Find(TEXT("InAir")), 0);
		EXPECT_NE(Changes[1].Find(TEXT("Default")), INDEX_NONE);
	}

	TEST_F(VarnockCharacterTest, LandingHidesThePaintSprayEvenInTheDefaultState)
	{
		Character->PaintSprayMesh->SetVisibility(true);
		// A fall the state did not follow (content set it back to Default).
		Movement()->SetMovementMode(MOVE_Falling);
		// Written straight to the field, so nothing is broadcast. The log starts after this, which
		// keeps the change caused by the falling mode out of it.
		Character->CharacterState = ECharacterState::Default;
		FBroadcastLog Log;
		Character->SetActorLocation(FVector(0.0, 0.0, 200.0));
		FallUntilLanded();
		EXPECT_FALSE(Character->PaintSprayMesh->GetVisibleFlag());
		EXPECT_TRUE(Log.Of(TEXT("OnCharacterStateChanged")).IsEmpty());
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
	}

	TEST_F(VarnockCharacterTest, PlannerInputTogglesOnlyInTheAir)
	{
		Character->TogglePlanner();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default) << "nothing on the ground";

		Character->Jump();
		World.Tick();
		ASSERT_EQ(Character->CharacterState, ECharacterState::InAir);
		Character->TogglePlanner();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Planner);
		Character->TogglePlanner();
		EXPECT_EQ(Character->CharacterState, ECharacterState::InAir);

		// Gliding, then a new fall mode: back to InAir once.
		Character->TogglePlanner();
		ASSERT_EQ(Character->CharacterState, ECharacterState::Planner);
		// The character is already falling, so the mode passes through walking to make the second
		// call a real change into falling.
		Movement()->SetMovementMode(MOVE_Walking);
		Movement()->SetMovementMode(MOVE_Falling);
		EXPECT_EQ(Character->CharacterState, ECharacterState::InAir);
	}

	TEST_F(VarnockCharacterTest, EnteringTheAirStopsMontagesResetsTheComboAndFadesTheGliderSound)
	{
		USoundBase* GliderSound = NewObject<USoundCue>(Character);
		Character->GetPlannerAudio()->SetSound(GliderSound);
		Character->GetPlannerAudio()->Play();
		// Drops the recorded Play, so that the calls counted below come from the state changes
		// alone.
		Character->GetPlannerAudio()->ClearRecordedCalls();

		Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
		UAnimInstance* Anim = Character->GetMesh()->GetAnimInstance();
		ASSERT_NE(Anim, nullptr);
		UAnimMontage* Montage = NewObject<UAnimMontage>(Character);
		// Longer than the short walk to the edge, so a montage that is no longer playing was
		// stopped and did not just run out.
		Montage->SequenceLength = 2.0f;
		Anim->Montage_Play(Montage);
		// Both members get values other than their reset ones, otherwise the checks after the walk
		// would prove nothing.
		Member<bool>(TEXT("bIsAttacking")) = true;
		Member<uint8>(TEXT("mAttackNumber")) = 2;

		WalkOffTheLedge();
		EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
		EXPECT_FALSE(Member<bool>(TEXT("bIsAttacking")));
		EXPECT_EQ(Member<uint8>(TEXT("mAttackNumber")), 0);
		// A reference to the component's own list, so the later checks see new calls without
		// fetching it again.
		const TArray<FRecordedAudioCall>& Calls = Character->GetPlannerAudio()->GetRecordedCalls();
		ASSERT_EQ(Calls.Num(), 1);
		EXPECT_EQ(Calls[0].Call, TEXT("FadeOut"));
		EXPECT_FLOAT_EQ(Calls[0].Duration, 0.1f);
		EXPECT_FLOAT_EQ(Calls[0].VolumeLevel, 0.0f);
		EXPECT_EQ(Calls[0].Curve, EAudioFaderCurve::Linear);

		// Gliding leaves the sound alone; landing fades it out again.
		Character->TogglePlanner();
		EXPECT_EQ(Calls.Num(), 1);
		FallUntilLanded();
		ASSERT_EQ(Calls.Num(), 2);
		EXPECT_EQ(Calls[1].Call, TEXT("FadeOut"));
	}

	TEST_F(VarnockCharacterTest, StateHandlerSkipsWhatIsMissing)
	{
		// No weapon, no animation instance, no glider sound component: every state still works.
		Member<UAudioComponent*>(TEXT("PlannerAudioCPP")) = nullptr;
		// The test relies on the mesh starting without an animation instance; if it gained one,
		// the missing case would no longer be covered.
		ASSERT_EQ(Character->GetMesh()->GetAnimInstance(), nullptr);
		WalkOffTheLedge();
		Character->TogglePlanner();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Planner);
		FallUntilLanded();
		EXPECT_EQ(Character->CharacterState, ECharacterState::Default);
	}

	TEST_F(VarnockCharacterTest, JumpBroadcastsOnEveryCallAndJumpsFromTheGroundOnly)
	{
		FBroadcastLog Log;
		Character->Jump();
		World.Tick();
		EXPECT_TRUE(Movement()->IsFalling());
		// The jump speed less one frame of gravity: 700 - 980 / 60 is about 683.67.
		EXPECT_NEAR(Movement()->Velocity.Z, 700.0 - 980.0 / 60.0, 1e-3);
		Character->Jump();
		Character->Jump();
		// One jump from the ground and two in the air make three broadcasts.
		EXPECT_EQ(Log.Of(TEXT("OnJumpingEvent")).Num(), 3) << "also when the character cannot jump";
	}

	TEST_F(VarnockCharacterTest, FallingOutOfTheWorldRaisesDeathOncePerFallAndKeepsTheCharacter)
	{
		// Between the slab at 0 and the lower floor at -1000, so the character crosses it in the
		// fall and comes to rest still below it.
		World->KillZ = -500.0f;
		FBroadcastLog Log;
		WalkOffTheLedge();
		// Over the lower floor at -1000: the fall passes the kill height and lands below it.
		FallUntilLanded();
		// Thirty more ticks below the kill height must not raise further deaths; the count at the
		// end would show them.
		World.Tick(30);
		EXPECT_TRUE(IsValid(Character));
		EXPECT_FALSE(Character->IsActorBeingDestroyed());
		EXPECT_EQ(World->FindActorByName(Character->GetFName()), Character) << "still in the level";

		// Back above the kill height (a respawn), then out again: a second death.
		Character->SetActorLocation(FVector(0.0, 0.0, 96.0));
		// A tick above the kill height comes between the two falls, so the second one counts as
		// new.
		World.Tick();
		WalkOffTheLedge();
		FallUntilLanded();
		World.Tick(10);
		// Two falls give two deaths, however many ticks were spent below the kill height.
		EXPECT_EQ(Log.Of(TEXT("OnDeathDelegate")).Num(), 2);
	}
}
