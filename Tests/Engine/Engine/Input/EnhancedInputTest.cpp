/*
 * Tests that input assets load with their properties and that a local player's Enhanced Input
 * subsystem turns the mapping contexts it is given into one ordered list of control mappings. The
 * asset tests fetch their objects through Content::LoadAsset, while the fixture's tests build
 * actions and contexts in memory, hand them to the subsystem and read back the list. A change
 * rebuilds that list at once when its options force it, and otherwise waits for the next world
 * tick. The subsystem belongs to the local player and carries its state from one world to the
 * next, so SetUp clears it before each test.
 */
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Content/ContentLoader.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	// Loads the asset at Path as a T. A failed load, or an object of another class, gives null and
	// a non-fatal failure that prints the loader's error text. The test then runs on, so a caller
	// that must not follow a null pointer needs an ASSERT of its own.
	template <typename T>
	T* Load(const TCHAR* Path)
	{
		FString Error;
		T* Asset = Cast<T>(Content::LoadAsset(FString(Path), FString(), Error));
		EXPECT_NE(Asset, nullptr) << *Error;
		return Asset;
	}

	TEST(InputContentTest, ActionsAndMappingContextsLoadFromContent)
	{
		FTestWorld World;
		const UInputAction* Jump = Load<UInputAction>(TEXT("/Game/Input/IA_Jump"));
		const UInputAction* Menu = Load<UInputAction>(TEXT("/Game/Input/IA_Menu"));
		const UInputMappingContext* Walk = Load<UInputMappingContext>(TEXT("/Game/Input/IMC_Walk"));
		ASSERT_TRUE(Jump && Menu && Walk);

		EXPECT_EQ(Jump->ValueType, EInputActionValueType::Boolean);
		// An ASSERT and not an EXPECT, because the next check indexes the array.
		ASSERT_EQ(Jump->Triggers.Num(), 1);
		EXPECT_TRUE(Jump->Triggers[0]->IsA(UInputTriggerPressed::StaticClass()));
		EXPECT_TRUE(Menu->bTriggerWhenPaused);
		EXPECT_FALSE(Menu->bConsumeInput);
		EXPECT_EQ(Load<UInputAction>(TEXT("/Game/Input/IA_Move"))->ValueType, EInputActionValueType::Axis2D);

		const TArray<FEnhancedActionKeyMapping>& Mappings = Walk->GetMappings();
		// The checks go by position, so reordering the mappings in IMC_Walk breaks both tests that
		// read it: 0 is the space bar's jump, 1 has the modifier and the hold trigger, 2 is
		// ignored and 3 has its own settings asset.
		ASSERT_EQ(Mappings.Num(), 4);
		EXPECT_EQ(Mappings[0].Action, Jump);
		EXPECT_EQ(Mappings[0].Key, EKeys::SpaceBar);
		EXPECT_EQ(Mappings[0].PlayerMappableOptions.DisplayName.ToString(), TEXT("Jump"));
		ASSERT_NE(Mappings[0].PlayerMappableOptions.Metadata, nullptr);
		ASSERT_EQ(Mappings[1].Modifiers.Num(), 1);
		// The cast gives null for a modifier of another class, so the ASSERT after it checks the
		// class as well as the pointer.
		const UInputModifierNegate* Negate = Cast<UInputModifierNegate>(Mappings[1].Modifiers[0]);
		ASSERT_NE(Negate, nullptr);
		EXPECT_FALSE(Negate->bX);
		EXPECT_TRUE(Negate->bY);
		const UInputTriggerHold* Hold = Cast<UInputTriggerHold>(Mappings[1].Triggers[0]);
		ASSERT_NE(Hold, nullptr);
		EXPECT_FLOAT_EQ(Hold->HoldTimeThreshold, 0.4f);
		EXPECT_TRUE(Mappings[2].bShouldBeIgnored);
	}

	TEST(InputContentTest, MappingNamesComeFromTheRebindingSettingsThatApply)
	{
		FTestWorld World;
		const UInputMappingContext* Walk = Load<UInputMappingContext>(TEXT("/Game/Input/IMC_Walk"));
		ASSERT_NE(Walk, nullptr);
		const TArray<FEnhancedActionKeyMapping>& Mappings = Walk->GetMappings();
		// Own options.
		EXPECT_TRUE(Mappings[0].IsPlayerMappable());
		EXPECT_EQ(Mappings[0].GetMappingName(), FName(TEXT("Jump")));
		// Not rebindable: no name.
		EXPECT_FALSE(Mappings[1].IsPlayerMappable());
		EXPECT_TRUE(Mappings[1].GetMappingName().IsNone());
		// Its own settings asset.
		EXPECT_TRUE(Mappings[3].IsPlayerMappable());
		EXPECT_EQ(Mappings[3].GetMappingName(), FName(TEXT("JumpSetting")));
		EXPECT_EQ(Mappings[3].GetDisplayName().ToString(), TEXT("Jump (settings)"));

		// Settings inherited from the action, unless the mapping ignores them.
		UInputAction* Action = NewObject<UInputAction>();
		UPlayerMappableKeySettings* Settings = NewObject<UPlayerMappableKeySettings>();
		Settings->Name = FName(TEXT("FromAction"));
		Action->PlayerMappableKeySettings = Settings;
		// SettingBehavior stays at its default here, which takes the action's settings. Changing
		// it afterwards on the same mapping removes the name, so the name is worked out at each
		// call and not fixed when the mapping is built.
		FEnhancedActionKeyMapping Inherit(Action, EKeys::E);
		EXPECT_EQ(Inherit.GetMappingName(), FName(TEXT("FromAction")));
		Inherit.SettingBehavior = EPlayerMappableKeySettingBehaviors::IgnoreSettings;
		EXPECT_FALSE(Inherit.IsPlayerMappable());
		EXPECT_TRUE(Inherit.GetMappingName().IsNone());
	}

	// A player with a fresh Enhanced Input subsystem (the process's local player keeps its own
	// across tests, so each test makes another for the controller's local player).
	class EnhancedInputTest : public ::testing::Test
	{
	protected:
		// Leaves each test with a started world and an empty subsystem. The forced rebuild makes
		// the clearing take effect now: tests that check the list before a tick, or count
		// rebuilds, start from this state.
		void SetUp() override
		{
			World = std::make_unique<FTestWorld>();
			World->StartPlay();
			Subsystem = World->GetPlayerController()->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
			Subsystem->ClearAllMappings();
			Subsystem->RequestRebuildControlMappings(Immediately());
		}

		// Options that rebuild the control mappings inside the call that gets them, so a test can
		// check the result without ticking the world. The other options keep their defaults.
		static FModifyContextOptions Immediately()
		{
			FModifyContextOptions Options;
			Options.bForceImmediately = true;
			return Options;
		}

		// bConsumeInput decides whether a mapping to this action hides the same key in contexts of
		// lower priority.
		UInputAction* Action(bool bConsumeInput = true)
		{
			UInputAction* A = NewObject<UInputAction>();
			A->bConsumeInput = bConsumeInput;
			return A;
		}

		UInputMappingContext* Context() { return NewObject<UInputMappingContext>(); }

		// The actions of the control mappings of Key, in order.
		TArray<const UInputAction*> ActionsFor(const FKey& Key) const
		{
			TArray<const UInputAction*> Actions;
			// The order of the applied mappings is kept and just their actions are taken, so a
			// test can compare the result with a plain list.
			for (const FAppliedKeyMapping* Applied : Subsystem->GetControlMappingsForKey(Key))
			{
				Actions.Add(Applied->Mapping.Action);
			}
			return Actions;
		}

		std::unique_ptr<FTestWorld> World;
		// Not owned. It is the local player's, so it stays valid when World is replaced.
		UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
	};

	TEST_F(EnhancedInputTest, ControlMappingsFollowPriorityAndHigherContextsConsumeTheirKeys)
	{
		UInputAction* Build = Action();
		UInputAction* Walk = Action();
		UInputAction* Look = Action(false);
		UInputAction* Glance = Action();
		UInputMappingContext* Default = Context();
		Default->MapKey(Walk, EKeys::E);
		Default->MapKey(Glance, EKeys::Q);
		Default->MapKey(Walk, EKeys::Q);
		UInputMappingContext* Construction = Context();
		Construction->MapKey(Build, EKeys::E);
		Construction->MapKey(Look, EKeys::Q);
		UInputMappingContext* SamePriority = Context();
		SamePriority->MapKey(Glance, EKeys::R);

		// Default goes in before Construction, so the order of adding cannot be what puts
		// Construction first; its priority of 1 does.
		Subsystem->AddMappingContext(Default, 0, Immediately());
		Subsystem->AddMappingContext(Construction, 1, Immediately());
		Subsystem->AddMappingContext(SamePriority, 0, Immediately());

		// E is consumed by construction; Q is not (its action lets input through), and one
		// context's own mappings of a key all apply.
		EXPECT_EQ(ActionsFor(EKeys::E), (TArray<const UInputAction*>{ Build }));
		EXPECT_EQ(ActionsFor(EKeys::Q), (TArray<const UInputAction*>{ Look, Glance, Walk }));
		// Construction gives E to Build and Q to Look. Default's Walk on E is dropped, while its
		// Glance and Walk on Q stay. SamePriority adds Glance on R. That makes 2 + 2 + 1 = 5.
		ASSERT_EQ(Subsystem->GetControlMappings().Num(), 5);
		EXPECT_EQ(Subsystem->GetControlMappings()[0].Priority, 1);
		// Equal priorities keep the order they were added in.
		EXPECT_EQ(Subsystem->GetControlMappings()[2].Context, Default);
		EXPECT_EQ(Subsystem->GetControlMappings().Last().Context, SamePriority);

		// Starts at a value that no context here has, so the check shows that the out parameter
		// was written.
		int32 Priority = -1;
		EXPECT_TRUE(Subsystem->HasMappingContext(Construction, &Priority));
		EXPECT_EQ(Priority, 1);

		Subsystem->RemoveMappingContext(Construction, Immediately());
		EXPECT_FALSE(Subsystem->HasMappingContext(Construction));
		// Walk is back on E: a consumed mapping is left out of the list but stays in its context,
		// and the rebuild after the removal finds it again.
		EXPECT_EQ(ActionsFor(EKeys::E), (TArray<const UInputAction*>{ Walk }));
		EXPECT_EQ(ActionsFor(EKeys::Q), (TArray<const UInputAction*>{ Glance, Walk }));

		// Adding again changes the priority rather than applying it twice.
		Subsystem->AddMappingContext(SamePriority, 5, Immediately());
		// Default and SamePriority. A second entry for SamePriority would make it 3.
		EXPECT_EQ(Subsystem->GetAppliedContexts().Num(), 2);
		EXPECT_EQ(Subsystem->GetControlMappings()[0].Context, SamePriority);
	}

	TEST_F(EnhancedInputTest, IgnoredMappingsAndMappingsWithoutActionOrKeyAreLeftOut)
	{
		UInputMappingContext* C = Context();
		// MapKey returns the mapping it added, so the flag can be set on it before the context is
		// applied.
		C->MapKey(Action(), EKeys::A).bShouldBeIgnored = true;
		C->MapKey(nullptr, EKeys::B);
		C->MapKey(Action(), FKey(TEXT("NoSuchKey")));
		C->MapKey(Action(), EKeys::C);
		Subsystem->AddMappingContext(C, 0, Immediately());
		ASSERT_EQ(Subsystem->GetControlMappings().Num(), 1);
		EXPECT_EQ(Subsystem->GetControlMappings()[0].Mapping.Key, EKeys::C);
	}

	TEST_F(EnhancedInputTest, ChangesApplyAtTheNextInputStepUnlessForced)
	{
		UInputMappingContext* C = Context();
		C->MapKey(Action(), EKeys::A);
		// The count runs on for as long as the subsystem lives, so the checks below are relative
		// to this value.
		const int32 Rebuilds = Subsystem->GetRebuildCount();
		Subsystem->AddMappingContext(C, 0);
		// Both calls accept a null context, and it adds no mapping.
		Subsystem->RemoveMappingContext(nullptr);
		Subsystem->AddMappingContext(nullptr, 3);
		EXPECT_TRUE(Subsystem->HasMappingContext(C));
		EXPECT_TRUE(Subsystem->IsRebuildPending());
		EXPECT_TRUE(Subsystem->GetControlMappings().IsEmpty());

		bool bIgnorePressed = false;
		// The subsystem outlives the test: the listener goes before bIgnorePressed does.
		const FDelegateHandle Listener = Subsystem->OnControlMappingsRebuilt.AddLambda([&bIgnorePressed](bool bIgnore) { bIgnorePressed = bIgnore; });
		World->Tick();
		Subsystem->OnControlMappingsRebuilt.Remove(Listener);
		EXPECT_EQ(Subsystem->GetControlMappings().Num(), 1);
		// The calls made before the tick come to a single rebuild.
		EXPECT_EQ(Subsystem->GetRebuildCount(), Rebuilds + 1);
		// The context was added without options, so true is what the defaults ask for: keys held
		// at the rebuild are ignored until they are released.
		EXPECT_TRUE(bIgnorePressed);

		// Also while the game is paused.
		Subsystem->RemoveMappingContext(C);
		World->GetPlayerController()->SetPause(true);
		World->Tick();
		EXPECT_TRUE(Subsystem->GetControlMappings().IsEmpty());
		EXPECT_EQ(Subsystem->GetRebuildCount(), Rebuilds + 2);
	}

	TEST_F(EnhancedInputTest, PlayerKeysReplaceTheKeysOfMappingsWithThatName)
	{
		UInputAction* Jump = Action();
		UInputMappingContext* C = Context();
		// First refers to an element of C's mappings. It is filled in before that element is
		// copied into the other context, which therefore gets the name too, and before the next
		// MapKey on C, which can move the array.
		FEnhancedActionKeyMapping& First = C->MapKey(Jump, EKeys::SpaceBar);
		First.bIsPlayerMappable = true;
		First.PlayerMappableOptions.Name = FName(TEXT("Jump"));
		UInputMappingContext* Again = Context();
		Again->Mappings.Add(C->Mappings[0]); // the same mapping in another context
		C->MapKey(Action(), EKeys::E);       // not rebindable
		Subsystem->AddMappingContext(C, 0, Immediately());
		Subsystem->AddMappingContext(Again, 1, Immediately());

		TArray<FEnhancedActionKeyMapping> Mappable = Subsystem->GetAllPlayerMappableActionKeyMappings();
		// Two contexts hold the Jump mapping and it is listed once; the mapping of E is not
		// rebindable and is left out.
		ASSERT_EQ(Mappable.Num(), 1);
		EXPECT_EQ(Mappable[0].Key, EKeys::SpaceBar);

		// The result is 1 for a key that is stored, here although two contexts hold the mapping,
		// and 0 for one that is refused, as the next test checks.
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(FName(TEXT("Jump")), EKeys::F), 1);
		EXPECT_EQ(Subsystem->GetPlayerMappedKeyInSlot(FName(TEXT("Jump"))), EKeys::F);
		// Asked for, not yet applied.
		EXPECT_EQ(Subsystem->GetAllPlayerMappableActionKeyMappings()[0].Key, EKeys::SpaceBar);
		World->Tick();
		// Mappable was filled before the tick and does not follow the change, so it is fetched
		// again.
		Mappable = Subsystem->GetAllPlayerMappableActionKeyMappings();
		ASSERT_EQ(Mappable.Num(), 1);
		EXPECT_EQ(Mappable[0].Key, EKeys::F);
		// The higher context's F consumes the lower one's.
		ASSERT_EQ(Subsystem->GetControlMappingsForKey(EKeys::F).Num(), 1);
		EXPECT_EQ(Subsystem->GetControlMappingsForKey(EKeys::F)[0]->Context, Again);
		EXPECT_TRUE(ActionsFor(EKeys::SpaceBar).IsEmpty());

		// Other slots are kept but the first is the one the mappings use.
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(FName(TEXT("Jump")), EKeys::G, FPlayerMappableKeySlot(1), Immediately()), 1);
		EXPECT_EQ(Subsystem->GetPlayerMappedKeyInSlot(FName(TEXT("Jump")), FPlayerMappableKeySlot(1)), EKeys::G);
		EXPECT_EQ(Subsystem->GetAllPlayerMappableActionKeyMappings()[0].Key, EKeys::F);
	}

	TEST_F(EnhancedInputTest, NoPlayerKeyIsStoredForTheNoneNameAnInvalidKeyOrANegativeSlot)
	{
		const int32 Rebuilds = Subsystem->GetRebuildCount();
		// Each of these four calls has one bad argument among good ones, so each 0 has a single
		// cause.
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(NAME_None, EKeys::F, FPlayerMappableKeySlot(), Immediately()), 0);
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(FName(TEXT("Jump")), FKey(), FPlayerMappableKeySlot(), Immediately()), 0);
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(FName(TEXT("Jump")), FKey(TEXT("NoSuchKey")), FPlayerMappableKeySlot(), Immediately()), 0);
		EXPECT_EQ(Subsystem->AddPlayerMappedKeyInSlot(FName(TEXT("Jump")), EKeys::F, FPlayerMappableKeySlot(-1), Immediately()), 0);
		EXPECT_FALSE(Subsystem->GetPlayerMappedKeyInSlot(FName(TEXT("Jump"))).IsValid());
		// The calls all asked for a forced rebuild, so an unchanged count shows that a refused key
		// does not get as far as rebuilding.
		EXPECT_EQ(Subsystem->GetRebuildCount(), Rebuilds);
	}

	TEST_F(EnhancedInputTest, ThePlayersContextsOutlastALevelChange)
	{
		UInputMappingContext* C = Context();
		C->MapKey(Action(), EKeys::A);
		Subsystem->AddMappingContext(C, 2, Immediately());
		// The new world is built before the assignment destroys the old one, so both exist for a
		// moment. The subsystem hangs on neither.
		World = std::make_unique<FTestWorld>();
		World->StartPlay();
		UEnhancedInputLocalPlayerSubsystem* After = World->GetPlayerController()->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
		EXPECT_EQ(After, Subsystem);
		EXPECT_TRUE(After->HasMappingContext(C));
		// C would otherwise stay applied on the local player after this test.
		After->ClearAllMappings();
	}
}
