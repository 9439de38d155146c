// The place input by tool: buying and building the selected trap where the preview stands,
// upgrading and demolishing the trap under the camera, with the money each moves, the build
// animation that hides the blade, the placement effect and the turret slot's link.

#include "PlacementFixture.h"
#include "EventLog.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Gameplay/MeleeWeapon.h"
#include "GameFramework/PlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"

#include <gtest/gtest.h>

using namespace PlacementSupport;

namespace
{
	// The list is static because the logging class outlives each test's fixture, so SetUp has to
	// empty it or lines from an earlier test would count.
	TArray<FString>& BladeLog()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	// A weapon blueprint whose blade tells when it hides and shows.
	UClass* WeaponClass()
	{
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(AMeleeWeapon::StaticClass(), TEXT("/Temp/Construction/BP_BladeLoggingWeapon"));
			Blueprint::OverrideFunction(C, FName(TEXT("HideWeaponBlade")), [](UObject*, void* Parms) {
				// HideWeaponBlade has one bool parameter, and Parms points at it: true hides the
				// blade, false shows it.
				BladeLog().Add(*static_cast<bool*>(Parms) ? TEXT("hidden") : TEXT("shown"));
			});
			return C;
		}();
		return Class;
	}

	// Adds to the placement fixture what building touches besides the trap: an animation instance
	// and montage, a placement effect, and a weapon whose blade logs. The tests then read the
	// outcome from the money, the traps in the world, BladeLog() and the recorded effect spawns.
	class BuildTest : public FPlacementFixture
	{
	protected:
		void SetUp() override
		{
			FPlacementFixture::SetUp();
			// A fatal failure in the base SetUp only leaves that function, so without this check
			// the lines below would go on with a fixture that is not complete.
			if (HasFatalFailure())
			{
				return;
			}
			Player->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
			Anim = Player->GetMesh()->GetAnimInstance();
			ASSERT_NE(Anim, nullptr);
			Montage = NewObject<UAnimMontage>(Player);
			// Half a second, so the tests that advance the world by a full second are sure to pass
			// the montage's end.
			Montage->SequenceLength = 0.5f;
			Component->TrapPlacementMontage = Montage;
			Effect = NewObject<UNiagaraSystem>(Player);
			Effect->Duration = 1.0f;
			Component->TrapPlacementEffect = Effect;
			// The weapon class has to be set before SpawnWeapon, so that the weapon spawned is the
			// one that logs its blade.
			ReflectedMember<TSubclassOf<AMeleeWeapon>>(Player, TEXT("MeleeWeaponModel")) = WeaponClass();
			Player->SpawnWeapon();
			ASSERT_NE(Player->MeleeWeapon, nullptr);
			// Cleared last, so that nothing logged while the weapon was spawned counts as part of
			// a test.
			BladeLog().Reset();
			UNiagaraFunctionLibrary::ClearRecordedSpawns();
			Log.Listen(Player->OnMoneyChanged, TEXT("OnMoneyChanged"));
		}

		// The class equipped, the camera on the spot and the preview judged there.
		AConstruction_Visual* ReadyToBuild(const TCHAR* Path, const FVector& At)
		{
			Equip(Path);
			AimDown(At);
			World.Tick(2);
			// The result can be null when no preview stands, which is why callers assert it before
			// they read bCanBePlaced.
			return Preview();
		}

		// The tool: construction, then upgrade, then demolition.
		void UseTool(EConstructionMode Mode)
		{
			// ChangeMode walks a cycle of three tools, so the loop ends after two steps at most,
			// and takes none if the tool is already selected.
			while (Component->CurrentMode != Mode)
			{
				Component->ChangeMode();
			}
		}

		// The camera on the trap, and the component's trace made.
		void Hover(const FVector& At)
		{
			AimDown(At);
			World.Tick();
		}

		// Each call asks the world again. An array taken earlier is a snapshot and does not follow
		// later builds or demolitions.
		TArray<ABase_Trap*> Traps() const { return World->GetActorsOfClass<ABase_Trap>(); }
		TArray<FRecordedNiagaraSpawn> Effects() const { return UNiagaraFunctionLibrary::GetRecordedSpawns(World.Get()); }

		UAnimInstance* Anim = nullptr;
		UAnimMontage* Montage = nullptr;
		UNiagaraSystem* Effect = nullptr;
		FEventLog Log;
	};
}

TEST_F(BuildTest, BuyingWithExactlyThePriceBuildsTheTrapWhereThePreviewStands)
{
	// The trap costs 100, so this is the least that can buy it; a check for strictly more money
	// would refuse here.
	Player->SetMoney(100);
	ASSERT_NE(ReadyToBuild(SpikeTrap, FVector(310.0, 0.0, 0.0)), nullptr);
	Component->RotateTrap();
	World.Tick();
	AConstruction_Visual* Shown = Preview();
	ASSERT_TRUE(Shown->bCanBePlaced);
	Log.Reset();

	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 0);
	EXPECT_EQ(Log.ArgsOf(TEXT("OnMoneyChanged")), TArray<FString>({TEXT("0")}));
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
	EXPECT_EQ(BladeLog(), TArray<FString>({TEXT("hidden")}));
	const TArray<ABase_Trap*> Built = Traps();
	ASSERT_EQ(Built.Num(), 1);
	ABase_Trap* Trap = Built[0];
	EXPECT_EQ(Trap->GetClass(), LoadClass(SpikeTrap));
	// The camera aimed at X = 310 and the trap stands at 300: it takes the preview's place on the
	// grid, not the point that was hit.
	EXPECT_TRUE(Trap->GetActorLocation().Equals(FVector(300.0, 0.0, 0.0), 1e-9));
	// The single RotateTrap call above is the 90 degrees of yaw found here.
	EXPECT_TRUE(Trap->GetActorQuat().Equals(FRotator(0.0, 90.0, 0.0).Quaternion(), 1e-9));
	EXPECT_EQ(Trap->Level, 1);
	EXPECT_EQ(Trap->Price, 100);
	EXPECT_EQ(Preview(), Shown) << "the preview stays to judge its spot again";

	const TArray<FRecordedNiagaraSpawn> Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 1);
	EXPECT_EQ(Spawned[0].System.Get(), Effect);
	EXPECT_TRUE(Spawned[0].bAttached);
	EXPECT_EQ(Spawned[0].AttachParent.Get(), Trap->GetRootComponent());
	EXPECT_EQ(Spawned[0].LocationType, EAttachLocation::KeepRelativeOffset);
	EXPECT_TRUE(Spawned[0].bAutoDestroy);

	// Built in construction mode, it follows construction mode from now on.
	Component->DeactivateConstructionMode();
	EXPECT_FALSE(Trap->BoundsMesh->IsVisible());
	EXPECT_FALSE(Trap->UpgradeWidget->IsVisible());
	Component->ActivateConstructionMode();
	EXPECT_TRUE(Trap->BoundsMesh->IsVisible());
}

TEST_F(BuildTest, TooLittleMoneyOrAnInvalidSpotBuildsNothingNotEvenTheAnimation)
{
	ASSERT_NE(ReadyToBuild(SpikeTrap, FVector(300.0, 0.0, 0.0)), nullptr);
	ASSERT_TRUE(Preview()->bCanBePlaced);
	// The money gone since the preview last judged its spot.
	Player->SetMoney(99);
	Log.Reset();
	// No tick has passed since the money dropped, so bCanBePlaced is still true from the earlier
	// look. The refusal has to come from a money check made by the action itself, with 99 against
	// a price of 100.
	Component->ConstructAction();

	// A spot the preview found invalid, with money enough.
	Player->SetMoney(1000);
	// An overlapping actor makes the preview judge its spot invalid on the next tick. Money is
	// plentiful here, so only the spot can be the reason for the refusal.
	Preview()->OverlappingActors.Add(Floor);
	World.Tick();
	ASSERT_FALSE(Preview()->bCanBePlaced);
	Component->ConstructAction();

	EXPECT_EQ(Player->GetMoney(), 1000);
	// This one event comes from the test's own SetMoney(1000) after the log was reset; a purchase
	// would have added a second.
	EXPECT_EQ(Log.ArgsOf(TEXT("OnMoneyChanged")), TArray<FString>({TEXT("1000")}));
	EXPECT_TRUE(Traps().IsEmpty());
	EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
	EXPECT_TRUE(BladeLog().IsEmpty());
	EXPECT_TRUE(Effects().IsEmpty());
}

TEST_F(BuildTest, ATurretBuiltOnASlotIsLinkedToItAndDemolishingItFreesTheSlot)
{
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(600.0, 0.0, 25.0));
	Player->SetMoney(250);
	ASSERT_NE(ReadyToBuild(CannonTurret, FVector(600.0, 0.0, 50.0)), nullptr);
	ASSERT_TRUE(Preview()->bCanBePlaced);
	Component->ConstructAction();
	const TArray<ABase_Trap*> Built = Traps();
	ASSERT_EQ(Built.Num(), 1);
	ABase_Turret* Turret = Cast<ABase_Turret>(Built[0]);
	ASSERT_NE(Turret, nullptr);
	// The link has two ends, the turret's and the slot's, and both must be set for demolition to
	// find and free the slot.
	EXPECT_EQ(Turret->TurretSlot, Slot);
	EXPECT_EQ(Slot->PlacedTrap, Turret);
	EXPECT_TRUE(Turret->GetActorLocation().Equals(FVector(600.0, 0.0, 50.0), 1e-9));
	// The turret's area follows construction mode too.
	Component->DeactivateConstructionMode();
	EXPECT_FALSE(Turret->Area->IsVisible());
	Component->ActivateConstructionMode();
	EXPECT_TRUE(Turret->Area->IsVisible());

	// Demolished: half its price back, the slot free, the effect where it stood.
	UseTool(EConstructionMode::Demolition);
	Hover(FVector(600.0, 0.0, 50.0));
	// The tool acts on the actor in CurrentHitResult, so the case means nothing unless the trace
	// has hit the turret.
	ASSERT_EQ(Component->CurrentHitResult.GetActor(), Turret);
	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 125);
	EXPECT_EQ(Slot->PlacedTrap, nullptr);
	EXPECT_TRUE(Traps().IsEmpty());
	const TArray<FRecordedNiagaraSpawn> Spawned = Effects();
	// The first spawn belongs to the building and the second to the demolition. With the turret
	// gone there is nothing to attach to, so the second is placed by location instead.
	ASSERT_EQ(Spawned.Num(), 2);
	EXPECT_FALSE(Spawned[1].bAttached);
	EXPECT_TRUE(Spawned[1].Location.Equals(FVector(600.0, 0.0, 50.0), 1e-9));
	EXPECT_EQ(Spawned[1].Scale, FVector(1.0, 1.0, 1.0));

	// So a turret can go there again.
	Player->SetMoney(250);
	UseTool(EConstructionMode::Construction);
	ASSERT_NE(ReadyToBuild(CannonTurret, FVector(600.0, 0.0, 50.0)), nullptr);
	EXPECT_TRUE(Preview()->bCanBePlaced);
}

TEST_F(BuildTest, DemolishingRefundsHalfOfTheCurrentLevelsPriceOnce)
{
	Equip(SpikeTrap);
	UseTool(EConstructionMode::Demolition);
	struct FCase
	{
		int32 Price;
		int32 Refund;
	};
	// Half the price is rounded down to whole money: 75 gives 37, 150 gives 75, and 1 gives 0.
	for (const FCase& Case : {FCase{75, 37}, FCase{150, 75}, FCase{1, 0}})
	{
		ABase_Trap* Trap = Build(SpikeTrap, FVector(300.0, 0.0, 10.0));
		// The price is overwritten on this one trap, so the refund must be read from the standing
		// trap and not from its class.
		Trap->Price = Case.Price;
		Hover(FVector(300.0, 0.0, 0.0));
		ASSERT_EQ(Component->CurrentHitResult.GetActor(), Trap);
		Player->SetMoney(0);
		// Twice before the camera traces again: the trap is gone after the first.
		Component->ConstructAction();
		Component->ConstructAction();
		EXPECT_EQ(Player->GetMoney(), Case.Refund) << Case.Price;
		EXPECT_FALSE(IsValid(Trap));
	}

	// Nothing to demolish over the floor.
	Hover(FVector(300.0, 0.0, 0.0));
	Player->SetMoney(0);
	// The demolitions above may have logged the blade, so the list is emptied to let the check
	// below speak for this input alone.
	BladeLog().Reset();
	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 0);
	EXPECT_TRUE(BladeLog().IsEmpty());
}

TEST_F(BuildTest, UpgradingPaysTheNextLevelAndReplacesTheTrapUpToTheLastLevel)
{
	Equip(SpikeTrap);
	UseTool(EConstructionMode::Upgrade);
	// The height of 10 and the yaw of 90 differ from the defaults, so the checks on the second
	// level can tell that it took over the old trap's transform.
	Build(SpikeTrap, FVector(300.0, 0.0, 10.0), FRotator(0.0, 90.0, 0.0));
	Hover(FVector(300.0, 0.0, 0.0));

	// Level 2 costs 120.
	Player->SetMoney(119);
	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 119);
	// A refused upgrade must not start the animation either, so the blade was never hidden.
	EXPECT_TRUE(BladeLog().IsEmpty());
	ASSERT_EQ(Traps().Num(), 1);
	EXPECT_EQ(Traps()[0]->Level, 1);

	Player->SetMoney(120);
	Component->ConstructAction();
	// A second input before the camera traces again finds no trap: the hovered one is gone.
	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 0);
	EXPECT_EQ(BladeLog(), TArray<FString>({TEXT("hidden")}));
	ASSERT_EQ(Traps().Num(), 1);
	ABase_Trap* Second = Traps()[0];
	EXPECT_EQ(Second->GetClass(), LoadClass(TEXT("/Game/Construction/BP_SpikeTrap_2")));
	EXPECT_EQ(Second->Level, 2);
	EXPECT_EQ(Second->Price, 120);
	EXPECT_TRUE(Second->GetActorLocation().Equals(FVector(300.0, 0.0, 10.0), 1e-9));
	EXPECT_TRUE(Second->GetActorQuat().Equals(FRotator(0.0, 90.0, 0.0).Quaternion(), 1e-9));
	// The effect plays on the trap that stands there now.
	const TArray<FRecordedNiagaraSpawn> Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 1);
	EXPECT_TRUE(Spawned[0].bAttached);
	EXPECT_EQ(Spawned[0].AttachParent.Get(), Second->GetRootComponent());

	// On to the last level, and no further.
	Player->SetMoney(1000);
	// The last trace still refers to the level 1 trap that was replaced. The camera has to trace
	// again before the action can find the new one.
	Hover(FVector(300.0, 0.0, 0.0));
	Component->ConstructAction();
	ASSERT_EQ(Traps().Num(), 1);
	EXPECT_EQ(Traps()[0]->Level, 3);
	// 1000 - 150 for level 3 leaves 850, and the further input on the last level below must leave
	// it there.
	EXPECT_EQ(Player->GetMoney(), 850);
	Hover(FVector(300.0, 0.0, 0.0));
	Component->ConstructAction();
	EXPECT_EQ(Traps()[0]->Level, 3);
	EXPECT_EQ(Player->GetMoney(), 850);

	// Nor over the floor.
	Hover(FVector(1000.0, 0.0, 0.0));
	Component->ConstructAction();
	EXPECT_EQ(Player->GetMoney(), 850);
}

TEST_F(BuildTest, TheBladeHidesWhileTheBuildAnimationPlaysEndedOrInterrupted)
{
	// Made visible first, so that the later check that it is hidden proves something.
	Player->PaintSprayMesh->SetVisibility(true);
	ASSERT_NE(ReadyToBuild(SpikeTrap, FVector(300.0, 0.0, 0.0)), nullptr);
	Component->ConstructAction();
	EXPECT_EQ(BladeLog(), TArray<FString>({TEXT("hidden")}));
	// One second runs past the half-second montage, so its normal end is what shows the blade
	// again.
	World.AdvanceSeconds(1.0);
	EXPECT_EQ(BladeLog(), TArray<FString>({TEXT("hidden"), TEXT("shown")}));
	EXPECT_FALSE(Player->PaintSprayMesh->IsVisible());

	// Building again while it plays restarts it; another montage interrupts it.
	BladeLog().Reset();
	Hover(FVector(600.0, 0.0, 0.0));
	// Hover ticks once for the trace; one more tick lets the preview judge the new spot, which
	// upgrading and demolishing do not need.
	World.Tick();
	Component->ConstructAction();
	Hover(FVector(900.0, 0.0, 0.0));
	World.Tick();
	Component->ConstructAction();
	UAnimMontage* Other = NewObject<UAnimMontage>(Player);
	Other->SequenceLength = 2.0f;
	Anim->Montage_Play(Other);
	// The first build hides the blade. The second restarts the montage, which ends the first play
	// (shown) and then hides the blade again, and the other montage interrupts that (shown).
	// Hiding before the restart would give hidden, hidden, shown and leave the blade visible
	// during the animation.
	EXPECT_EQ(BladeLog(), TArray<FString>({TEXT("hidden"), TEXT("shown"), TEXT("hidden"), TEXT("shown")}));
	EXPECT_EQ(Traps().Num(), 3);
}

TEST_F(BuildTest, WithoutABuildAnimationTheBladeStaysAsItIs)
{
	// The test keeps the empty montage: until it is set, nothing else refers to it.
	const TStrongObjectPtr<UAnimMontage> Empty(NewObject<UAnimMontage>(Player));
	// Two ways to have no animation: no montage at all, and a montage nothing was put into. The
	// cast gives both list entries the same type, which the braced list needs.
	for (UAnimMontage* None : {static_cast<UAnimMontage*>(nullptr), Empty.Get()})
	{
		Component->TrapPlacementMontage = None;
		// Each pass gets a free spot: with no traps X is 300, and with one trap it is 600.
		const double X = Traps().Num() * 300.0 + 300.0;
		ASSERT_NE(ReadyToBuild(SpikeTrap, FVector(X, 0.0, 0.0)), nullptr);
		Component->ConstructAction();
		World.AdvanceSeconds(1.0);
	}
	EXPECT_EQ(Traps().Num(), 2) << "built all the same";
	EXPECT_TRUE(BladeLog().IsEmpty());
}

TEST_F(BuildTest, TwoPlaceInputsOnOneSlotBeforeThePreviewLooksAgainBuildOneTurret)
{
	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(600.0, 0.0, 25.0));
	ASSERT_NE(ReadyToBuild(CannonTurret, FVector(600.0, 0.0, 50.0)), nullptr);
	ASSERT_TRUE(Preview()->bCanBePlaced);
	Component->ConstructAction();
	// The preview has not looked again, so bCanBePlaced still says yes. Only a check of the slot
	// at the moment of building can stop this second turret.
	Component->ConstructAction();
	ASSERT_EQ(Traps().Num(), 1);
	EXPECT_EQ(Slot->PlacedTrap, Traps()[0]);
	// 1000 - 250 is 750; a second purchase would have left 500.
	EXPECT_EQ(Player->GetMoney(), 750);
}

TEST_F(BuildTest, TwoClicksInOneFrameBuildOneTurretOnASlotAndRefundOneDemolition)
{
	// The game's own place input, bound as play binds it.
	const auto Load = [](const TCHAR* Path, const TCHAR* Name) {
		FString Error;
		UObject* Asset = Content::LoadAsset(FString(Path), FString(Name), Error);
		// An EXPECT and not an ASSERT, because the lambda returns a value and a fatal assertion
		// can only be used where the function returns void.
		EXPECT_NE(Asset, nullptr) << *Error;
		return Asset;
	};
	Component->ConstructionMappingContext = Cast<UInputMappingContext>(Load(TEXT("/Game/Construction/Input/IMC_Construction"), TEXT("IMC_Construction")));
	Component->PlaceTrapAction = Cast<UInputAction>(Load(TEXT("/Game/Construction/Input/IA_PlaceTrap"), TEXT("IA_PlaceTrap")));
	APlayerController* Controller = World.GetPlayerController();
	// Called once the mapping context and the action are in place, so that the binding is made
	// with them.
	Component->SetupInputComponent(Controller->InputComponent);
	// Both press and release pairs are queued before the single tick, so the input system handles
	// them within one frame.
	const auto ClickTwice = [this, Controller] {
		const FKey Click(TEXT("LeftMouseButton"));
		for (int32 Times = 0; Times < 2; ++Times)
		{
			Controller->InputKey(FInputKeyParams(Click, IE_Pressed));
			Controller->InputKey(FInputKeyParams(Click, IE_Released));
		}
		World.Tick();
	};

	ATurretSlot* Slot = World.Spawn<ATurretSlot>(LoadClass(TurretSlotClass), FVector(600.0, 0.0, 25.0));
	ASSERT_NE(ReadyToBuild(CannonTurret, FVector(600.0, 0.0, 50.0)), nullptr);
	ASSERT_TRUE(Preview()->bCanBePlaced);
	ClickTwice();
	ASSERT_EQ(Traps().Num(), 1);
	EXPECT_EQ(Slot->PlacedTrap, Traps()[0]);
	EXPECT_EQ(Player->GetMoney(), 750);

	UseTool(EConstructionMode::Demolition);
	Hover(FVector(600.0, 0.0, 50.0));
	ClickTwice();
	EXPECT_TRUE(Traps().IsEmpty());
	EXPECT_EQ(Slot->PlacedTrap, nullptr);
	// 750 plus half of 250 is 875; a second refund for the same turret would have made it 1000.
	EXPECT_EQ(Player->GetMoney(), 875);
}
