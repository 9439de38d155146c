// The construction component: construction mode on and off (its mapping context and events),
// the cycle of tools, cycling the equipped traps at both ends of the list, and turning the
// preview (ground and turret previews about their up axis, wall previews out of the wall).

#include "ConstructionTestSupport.h"
#include "Construction/Construction_Visual_Static.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	// What the listener heard, each event with the tool the component had at that moment.
	TArray<FString>& Heard()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	// SetUp pairs these names with its array of delegates by index, so the two lists must keep the
	// same order and length.
	const TCHAR* const Events[] = {TEXT("OnConstructionModeEnable"), TEXT("OnConstructionModeDisable"), TEXT("OnUpgradeModeEnable"),
		TEXT("OnUpgradeModeDisable"), TEXT("OnDemolitionModeEnable"), TEXT("OnDemolitionModeDisable")};

	// The component the listener reads the tool from. The listener class is made once and outlives
	// each fixture, so it cannot hold a component itself; SetUp must point this at the new one
	// before any event is raised.
	UConstructionComponent*& Heeded()
	{
		static UConstructionComponent* Component = nullptr;
		return Component;
	}

	const TCHAR* ModeName(EConstructionMode Mode)
	{
		switch (Mode)
		{
		case EConstructionMode::Construction: return TEXT("Construction");
		case EConstructionMode::Demolition: return TEXT("Demolition");
		case EConstructionMode::Upgrade: return TEXT("Upgrade");
		}
		return TEXT("?");
	}

	// A blueprint-made object with one function per event, each logging its name and the tool.
	UClass* ListenerClass()
	{
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_ConstructionListener"));
			for (const TCHAR* Event : Events)
			{
				const FString Name(Event);
				// Name is captured by copy because the function runs long after the loop's
				// variable is gone. The tool is read when the event arrives, so the log shows
				// whether the component changed its tool before or after telling.
				Blueprint::OverrideFunction(C, FName(*Name), [Name](UObject*, void*) {
					Heard().Add(Name + TEXT(" ") + ModeName(Heeded()->CurrentMode));
				});
			}
			return C;
		}();
		return Class;
	}

	class ConstructionComponentTest : public TrapSupport::FPlayerFixture
	{
	protected:
		void SetUp() override
		{
			FPlayerFixture::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			for (int32 I = 0; I < 4; ++I)
			{
				// The four entries are the same class, since cycling depends only on the number of
				// traps: valid indices run from 0 to 3.
				Component->EquippedTrapList.Add(ABase_Trap::StaticClass());
			}

			Heeded() = Component;
			Heard().Reset();
			UObject* Listener = NewObject<UObject>(Component, ListenerClass());
			FMulticastScriptDelegate* Delegates[] = {&Component->OnConstructionModeEnable, &Component->OnConstructionModeDisable,
				&Component->OnUpgradeModeEnable, &Component->OnUpgradeModeDisable, &Component->OnDemolitionModeEnable, &Component->OnDemolitionModeDisable};
			for (int32 I = 0; I < 6; ++I)
			{
				FScriptDelegate D;
				D.BindUFunction(Listener, FName(Events[I]));
				Delegates[I]->AddUnique(D);
			}
			Component->OnTrapCycledDelegate.AddLambda([this](int8 Direction) { Directions.Add(Direction); });
		}

		// Puts a preview in the component's hands, as the placement would.
		AConstruction_Visual* GivePreview(ETrapType Type)
		{
			AConstruction_Visual* Preview = World.Spawn<AConstruction_Visual>(AConstruction_Visual_Static::StaticClass(), FVector(500.0, 0.0, 0.0));
			Preview->TrapType = Type;
			PreviewSlot() = Preview;
			return Preview;
		}

		// Reaches the component's property by name and returns a reference to its storage, so a
		// test can both read the preview and put one in. A renamed property stops at the check.
		AConstruction_Visual*& PreviewSlot() const
		{
			FProperty* P = Component->GetClass()->FindPropertyByName(FName(TEXT("CurrentDisplayTrap")));
			check(P != nullptr);
			return *P->ContainerPtrToValuePtr<AConstruction_Visual*>(Component);
		}

		// Reading also empties the list, so each expectation covers just the events since the
		// previous Take.
		TArray<FString> Take()
		{
			TArray<FString> Lines = Heard();
			Heard().Reset();
			return Lines;
		}

		TArray<int8> Directions;
	};

	// What switching off tells, in this order and whatever tool was in use. All three lines name
	// Construction, so the tool must be reset before the events are raised.
	const TArray<FString> Disabled = {TEXT("OnConstructionModeDisable Construction"), TEXT("OnDemolitionModeDisable Construction"),
		TEXT("OnUpgradeModeDisable Construction")};
}

TEST_F(ConstructionComponentTest, SwitchingOnSelectsTheFirstTrapAndAddsTheContextSwitchingOffUndoesIt)
{
	UInputMappingContext* Context = NewObject<UInputMappingContext>(Component);
	Component->ConstructionMappingContext = Context;
	UEnhancedInputLocalPlayerSubsystem* Input =
		ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(World.GetPlayerController()->GetLocalPlayer());
	ASSERT_NE(Input, nullptr);

	// Starts away from 0, so that the check below shows that switching on resets the index.
	Component->CurrentTrapIndex = 2;
	Component->ActivateConstructionMode();
	EXPECT_TRUE(Component->bIsConstructionModeActive);
	EXPECT_EQ(Component->CurrentTrapIndex, 0);
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnConstructionModeEnable Construction")}));
	// Starts at -1, a value the test does not expect, so the priority of 1 must have been written
	// by the call.
	int32 Priority = -1;
	EXPECT_TRUE(Input->HasMappingContext(Context, &Priority));
	EXPECT_EQ(Priority, 1);

	// The same call works as a toggle: made while the mode is on, it switches it off.
	Component->ActivateConstructionMode();
	EXPECT_FALSE(Component->bIsConstructionModeActive);
	EXPECT_EQ(Take(), Disabled);
	EXPECT_FALSE(Input->HasMappingContext(Context));
}

TEST_F(ConstructionComponentTest, NothingHappensWhileTheCharactersMeshIsHiddenOrWithoutACharacter)
{
	// The hidden mesh blocks the activation before anything is told, so neither the flag nor an
	// event may change.
	Player->GetMesh()->SetVisibility(false);
	Component->ActivateConstructionMode();
	EXPECT_FALSE(Component->bIsConstructionModeActive);
	EXPECT_TRUE(Take().IsEmpty());

	AActor* NotACharacter = World.Spawn<AActor>();
	UConstructionComponent* Loose = NewObject<UConstructionComponent>(NotACharacter);
	Loose->ActivateConstructionMode();
	EXPECT_FALSE(Loose->bIsConstructionModeActive);
}

TEST_F(ConstructionComponentTest, SwitchingOffResetsTheToolDropsThePreviewAndSaysSoEvenWhenAlreadyOff)
{
	Component->ActivateConstructionMode();
	// Moves on to the upgrade tool, so that the return to the construction tool can be seen.
	Component->ChangeMode();
	// The weak pointer turns invalid once the actor is destroyed, which tells a dropped preview
	// from one merely forgotten by the component.
	const TWeakObjectPtr<AConstruction_Visual> Preview(GivePreview(ETrapType::GroundTrap));
	Take();

	Component->DeactivateConstructionMode();
	EXPECT_EQ(Component->CurrentMode, EConstructionMode::Construction);
	EXPECT_FALSE(Preview.IsValid());
	EXPECT_EQ(PreviewSlot(), nullptr);
	EXPECT_EQ(Take(), Disabled);

	Component->DeactivateConstructionMode();
	EXPECT_EQ(Take(), Disabled);

	// The next period of construction mode starts with the construction tool.
	Component->ActivateConstructionMode();
	EXPECT_EQ(Component->CurrentMode, EConstructionMode::Construction);
}

TEST_F(ConstructionComponentTest, TheToolsCycleConstructionUpgradeDemolitionEachChangeTold)
{
	Component->ActivateConstructionMode();
	Take();
	Component->ChangeMode();
	EXPECT_EQ(Component->CurrentMode, EConstructionMode::Upgrade);
	Component->ChangeMode();
	EXPECT_EQ(Component->CurrentMode, EConstructionMode::Demolition);
	Component->ChangeMode();
	EXPECT_EQ(Component->CurrentMode, EConstructionMode::Construction);
	// The tool changes first, then the old tool's end is told before the new tool's start: leaving
	// upgrade is heard while the tool is already Demolition. Leaving or returning to the
	// construction tool raises no event of its own.
	EXPECT_EQ(Take(), TArray<FString>({TEXT("OnUpgradeModeEnable Upgrade"), TEXT("OnUpgradeModeDisable Demolition"),
						  TEXT("OnDemolitionModeEnable Demolition"), TEXT("OnDemolitionModeDisable Construction")}));
}

TEST_F(ConstructionComponentTest, CyclingStepsRoundTheListAndTellsTheDirection)
{
	// Cut to 32 bits this would be 0, and a step forward would give 1 instead of wrapping to 0.
	constexpr int64 Big = int64(1) << 32;
	constexpr int64 Max = std::numeric_limits<int64>::max();
	constexpr int64 Min = std::numeric_limits<int64>::min();
	struct FCase
	{
		int64 From;
		float Value;
		int64 To;
		int8 Direction;
	};
	// A positive value steps back (index down, +1), anything else forward (index up, -1).
	const FCase Cases[] = {
		{0, 1.0f, 3, 1}, {3, -1.0f, 0, -1}, {3, 0.0f, 0, -1}, {1, -1.0f, 2, -1}, {2, 0.5f, 1, 1},
		// Compared in 64 bits: 2^32 is far past the end, not the first trap.
		{Big, -1.0f, 0, -1}, {Big, 1.0f, 0, 1}, {Max, -1.0f, 0, -1}, {Min, 1.0f, 3, 1}, {-7, -1.0f, 3, -1},
	};
	// After the step, an index below 0 becomes the last and one past the end the first: 0 back is
	// -1, so 3; 3 forward is 4, so 0; -7 forward is -6, so 3. The extremes must not overflow: Max
	// + 1 wrapped to a negative would give 3 instead of 0, and Min - 1 wrapped to a positive would
	// give 0 instead of 3.
	for (const FCase& Case : Cases)
	{
		Component->CurrentTrapIndex = Case.From;
		Directions.Reset();
		Component->CycleTrap(FInputActionValue(Case.Value));
		EXPECT_EQ(Component->CurrentTrapIndex, Case.To) << "from " << Case.From << " by " << Case.Value;
		EXPECT_EQ(Directions, TArray<int8>({Case.Direction})) << "from " << Case.From << " by " << Case.Value;
	}

	// An empty list: back to -1, forward to 0.
	Component->EquippedTrapList.Empty();
	Component->CurrentTrapIndex = 0;
	Component->CycleTrap(FInputActionValue(1.0f));
	// With no traps the last index is 0 - 1 = -1, so code that uses the index must expect a
	// negative one here.
	EXPECT_EQ(Component->CurrentTrapIndex, -1);
	Component->CycleTrap(FInputActionValue(-1.0f));
	EXPECT_EQ(Component->CurrentTrapIndex, 0);
}

TEST_F(ConstructionComponentTest, CyclingDropsThePreviewForTheNextTrapsOne)
{
	const TWeakObjectPtr<AConstruction_Visual> Preview(GivePreview(ETrapType::GroundTrap));
	Component->CycleTrap(FInputActionValue(-1.0f));
	EXPECT_FALSE(Preview.IsValid());
	EXPECT_EQ(PreviewSlot(), nullptr);
}

TEST_F(ConstructionComponentTest, RotatingTurnsThePreviewAQuarterTurnAtATime)
{
	Component->RotateTrap();
	EXPECT_EQ(Component->TrapRotation, 0.0f) << "no preview, no turn";

	for (ETrapType Type : {ETrapType::GroundTrap, ETrapType::Turret})
	{
		AConstruction_Visual* Preview = GivePreview(Type);
		// The fourth turn wraps from 270 to 0 rather than reaching 360, which also lets the next
		// trap type start from the same rotation.
		for (float Expected : {90.0f, 180.0f, 270.0f, 0.0f})
		{
			Component->RotateTrap();
			EXPECT_EQ(Component->TrapRotation, Expected);
			EXPECT_TRUE(Preview->GetActorRotation().Equals(FRotator(0.0, Expected, 0.0), 1e-9)) << Expected;
		}
		// GivePreview only overwrites the component's pointer, so the old preview has to be
		// removed by hand.
		Preview->Destroy();
	}
}

TEST_F(ConstructionComponentTest, AWallPreviewFacesOutOfTheWallAndTurnsAboutItsNormal)
{
	AConstruction_Visual* Preview = GivePreview(ETrapType::WallTrap);
	// All three are unit vectors, the last one too (0.36 + 0.64 = 1), and it shows that walls need
	// not lie along an axis.
	for (const FVector& Normal : {FVector(1.0, 0.0, 0.0), FVector(0.0, -1.0, 0.0), FVector(-0.6, 0.8, 0.0)})
	{
		// RotateTrap takes the wall's direction from the last hit, which the test fills in by hand
		// instead of tracing.
		Component->CurrentHitResult.ImpactNormal = Normal;
		TArray<FVector> Forwards;
		for (int32 Turn = 0; Turn < 4; ++Turn)
		{
			Component->RotateTrap();
			EXPECT_TRUE(Preview->GetActorUpVector().Equals(Normal, 1e-9)) << *Normal.ToString() << " at " << Component->TrapRotation;
			Forwards.Add(Preview->GetActorForwardVector());
		}
		// Each quarter turn about the normal: the forward axis turns 90 degrees in the wall's plane.
		for (int32 Turn = 0; Turn < 4; ++Turn)
		{
			// For vectors | is the dot product and ^ the cross product. Zero against the normal
			// keeps the forward axis in the wall's plane, and zero against the next one makes the
			// turn 90 degrees; the modulo also compares the last turn with the first.
			EXPECT_NEAR((Forwards[Turn] | Normal), 0.0, 1e-9);
			EXPECT_NEAR((Forwards[Turn] | Forwards[(Turn + 1) % 4]), 0.0, 1e-9);
			// The cross product fixes the sense of the turn: turning the other way would give the
			// negated normal.
			EXPECT_TRUE((Forwards[Turn] ^ Forwards[(Turn + 1) % 4]).Equals(Normal, 1e-9));
		}
	}
}
