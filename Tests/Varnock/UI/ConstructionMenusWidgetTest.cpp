// The construction menus (shown while construction mode is on, on the page of the current tool)
// and the build menu's carousel (the equipped traps repeated round a ring, laid out by their
// distance from the selection, turning toward it across the wrap, with their names and prices).

#include "HudWidgetsTestSupport.h"
#include "../Construction/ConstructionTestSupport.h"
#include "Components/WidgetSwitcher.h"
#include "Curves/CurveFloat.h"
#include "UI/BuildMenuItemWidget.h"
#include "UI/BuildMenuWidget.h"

#include <cmath>

using namespace HudWidgetsTest;

namespace
{
	struct FTrap
	{
		const TCHAR* Name;
		int32 Price;
	};

	// Trap classes as content makes them: a name and a first level's price. Kept for the run.
	UClass* TrapClass(const FTrap& Trap)
	{
		static TMap<FString, UClass*> Made;
		const FString Key = FString::Printf(TEXT("%s_%d"), Trap.Name, Trap.Price);
		if (UClass** Found = Made.Find(Key))
		{
			return *Found;
		}
		UDataTable* Table = TrapSupport::MakeTable({{TEXT("Level_1"), 1, Trap.Price}});
		UClass* Class = TrapSupport::MakeTrapClass(ABase_Trap::StaticClass(), TEXT("/Temp/BP_MenuTrap_") + Key, Table);
		const FString Name(Trap.Name);
		Blueprint::AddConstructionStep(Class, [Name](UObject* Object) { static_cast<ABase_Trap*>(Object)->trapName = Name; });
		Made.Add(Key, Class);
		return Class;
	}

	const FTrap X{TEXT("X"), 100};
	const FTrap Y{TEXT("Y"), 200};
	const FTrap Z{TEXT("Z"), 300};

	class ConstructionMenusWidgetTest : public FHudFixture
	{
	protected:
		void SetUp() override
		{
			FHudFixture::SetUp();
			StartWithCharacter();
			Component = Character->GetConstructionComponent();
		}

		// The menus for these equipped traps, shown; the carousel's items read 1 - distance / 2
		// on a straight size curve, distance counted in units of AdditionalTraps.
		UUserWidget* ShowMenus(const TArray<FTrap>& Traps, int32 AdditionalTraps = 2)
		{
			Component->EquippedTrapList.Reset();
			for (const FTrap& Trap : Traps)
			{
				Component->EquippedTrapList.Add(TrapClass(Trap));
			}
			Menus = Make(TEXT("/Game/UI/WBP_ConstructionMenus"));
			Build = Menus ? Menus->WidgetTree->FindWidget<UBuildMenuWidget>(TEXT("BuildMenuWidget")) : nullptr;
			EXPECT_NE(Build, nullptr);
			if (Build == nullptr)
			{
				return nullptr;
			}
			UCurveFloat* Curve = NewObject<UCurveFloat>(World.Get());
			Curve->FloatCurve.AddKey(0.0f, 1.0f);
			Curve->FloatCurve.AddKey(2.0f, 0.0f);
			ReflectedMember<UCurveFloat*>(Build, TEXT("ItemSizeCurve")) = Curve;
			ReflectedMember<uint8>(Build, TEXT("AdditionalTraps")) = uint8(AdditionalTraps);
			ReflectedMember<float>(Build, TEXT("RotationRate")) = 1.0f;
			Menus->AddToViewport(0);
			return Menus;
		}

		const TArray<UBuildMenuItemWidget*>& Items() const { return ReflectedMember<TArray<UBuildMenuItemWidget*>>(Build, TEXT("BuildMenuItems")); }
		int32 Page() const { return Menus->WidgetTree->FindWidget<UWidgetSwitcher>(TEXT("WidgetSwitcher"))->GetActiveWidgetIndex(); }
		FString NameOf(int32 Item) const { return TextOf(Items()[Item], TEXT("NameText")); }
		float OffsetOf(int32 Item) const { return float(Items()[Item]->GetRenderTransform().Translation.X); }
		bool IsSelected(int32 Item) const
		{
			return BrushName(Items()[Item]->WidgetTree->FindWidget<UImage>(TEXT("Background"))->GetBrush()) == TEXT("M_ItemSelected");
		}
		int32 SelectedItem() const
		{
			int32 Selected = INDEX_NONE;
			for (int32 I = 0; I < Items().Num(); ++I)
			{
				if (IsSelected(I))
				{
					EXPECT_EQ(Selected, INDEX_NONE) << "one selected item only";
					Selected = I;
				}
			}
			return Selected;
		}
		float ArrowScale(const TCHAR* Arrow) const { return float(Find(Build, Arrow)->GetRenderTransform().Scale.X); }

		UConstructionComponent* Component = nullptr;
		UUserWidget* Menus = nullptr;
		UBuildMenuWidget* Build = nullptr;
	};

	TEST_F(ConstructionMenusWidgetTest, TheMenusShowWhileConstructionModeIsOnOnThePageOfTheTool)
	{
		ShowMenus({X, Y, Z});
		EXPECT_EQ(Menus->GetVisibility(), ESlateVisibility::Hidden);

		Component->ActivateConstructionMode();
		EXPECT_EQ(Menus->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Page(), 0);

		// Upgrade, demolition, construction: the pages in the modes' values.
		Component->CycleTrap(FInputActionValue(-1.0f));
		World.Tick(2);
		for (int32 Expected : {2, 1, 0})
		{
			Component->ChangeMode();
			EXPECT_EQ(Page(), Expected);
		}
		World.Tick();
		// Back on the build page the carousel stands at once on the component's trap.
		EXPECT_EQ(SelectedItem(), 1);
		EXPECT_EQ(OffsetOf(1), 0.0f);

		// Off from the upgrade tool: hidden, and the next switch-on is on the build page with the
		// first trap selected, whatever was selected before.
		Component->CycleTrap(FInputActionValue(-1.0f));
		Component->ChangeMode();
		EXPECT_EQ(Page(), 2);
		Component->ActivateConstructionMode();
		EXPECT_EQ(Menus->GetVisibility(), ESlateVisibility::Hidden);
		EXPECT_EQ(Page(), 0);
		Component->ActivateConstructionMode();
		EXPECT_EQ(Menus->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Page(), 0);
		World.Tick();
		EXPECT_EQ(SelectedItem(), 0);
		EXPECT_EQ(OffsetOf(0), 0.0f);
	}

	TEST_F(ConstructionMenusWidgetTest, AnotherPawnAtConstructionLeavesTheMenusHiddenForGood)
	{
		APawn* Other = World.Spawn<APawn>(APawn::StaticClass(), FVector(0.0, 600.0, 0.0));
		World.GetPlayerController()->Possess(Other);
		ShowMenus({X, Y, Z});
		EXPECT_TRUE(Items().IsEmpty());

		World.GetPlayerController()->Possess(Character);
		Component->ActivateConstructionMode();
		EXPECT_EQ(Menus->GetVisibility(), ESlateVisibility::Hidden);
	}

	TEST_F(ConstructionMenusWidgetTest, TheListIsRepeatedUntilEveryShownPositionHasAnItem)
	{
		struct FCase
		{
			TArray<FTrap> Traps;
			int32 AdditionalTraps;
			int32 Items;
		};
		const FCase Cases[] = {
			{{X}, 2, 5},
			{{X, Y}, 2, 6},
			{{X, Y, Z}, 2, 6},
			{{X, Y, Z, X, Y}, 2, 5},
			{{}, 2, 0},
			// Fewer than one position a side lays out as one.
			{{X, Y, Z}, 0, 3},
			{{X, Y}, 0, 4},
		};
		for (const FCase& Case : Cases)
		{
			ShowMenus(Case.Traps, Case.AdditionalTraps);
			ASSERT_EQ(Items().Num(), Case.Items) << Case.Traps.Num() << " traps, " << Case.AdditionalTraps << " a side";
			const int32 Traps = Case.Traps.Num();
			for (int32 I = 0; I < Items().Num(); ++I)
			{
				EXPECT_EQ(NameOf(I), FString(Case.Traps[I % Traps].Name)) << "item " << I;
				EXPECT_TRUE(std::isfinite(Items()[I]->GetRenderOpacity())) << "item " << I;
			}
			// No items: cycling only pops an arrow.
			Component->ActivateConstructionMode();
			Component->CycleTrap(FInputActionValue(1.0f));
			World.Tick();
			Component->DeactivateConstructionMode();
			Menus->RemoveFromParent();
		}
	}

	TEST_F(ConstructionMenusWidgetTest, ItemsStandAndShrinkByTheirDistanceTheShorterWayRoundTheRing)
	{
		ShowMenus({X, Y, Z});
		struct FCase
		{
			float Offset;
			float Size;
		};
		// Item 3 is three steps away either way: the first way, to the left, wins.
		const FCase Expected[] = {{0.0f, 1.0f}, {300.0f, 0.75f}, {600.0f, 0.5f}, {900.0f, 0.25f}, {-600.0f, 0.5f}, {-300.0f, 0.75f}};
		ASSERT_EQ(Items().Num(), 6);
		for (int32 I = 0; I < 6; ++I)
		{
			EXPECT_FLOAT_EQ(OffsetOf(I), Expected[I].Offset) << "item " << I;
			EXPECT_FLOAT_EQ(Items()[I]->GetRenderTransform().Scale.X, Expected[I].Size) << "item " << I;
			EXPECT_FLOAT_EQ(Items()[I]->GetRenderTransform().Scale.Y, Expected[I].Size) << "item " << I;
			EXPECT_FLOAT_EQ(Items()[I]->GetRenderOpacity(), Expected[I].Size) << "item " << I;
		}
		EXPECT_EQ(SelectedItem(), 0);

		// One position a side at zero: neighbours one step away read the curve at 1, not infinity.
		ShowMenus({X, Y, Z}, 0);
		ASSERT_EQ(Items().Num(), 3);
		EXPECT_FLOAT_EQ(OffsetOf(1), 300.0f);
		EXPECT_FLOAT_EQ(OffsetOf(2), -300.0f);
		EXPECT_FLOAT_EQ(Items()[1]->GetRenderOpacity(), 0.5f);
		EXPECT_FLOAT_EQ(Items()[0]->GetRenderOpacity(), 1.0f);
	}

	TEST_F(ConstructionMenusWidgetTest, PricesShowAsChargedInPlainDigits)
	{
		ShowMenus({FTrap{TEXT("Big"), 70000}, FTrap{TEXT("Odd"), -1}, FTrap{TEXT("Cheap"), 150}});
		ASSERT_EQ(Items().Num(), 6);
		const TCHAR* Prices[] = {TEXT("70000"), TEXT("-1"), TEXT("150")};
		for (int32 I = 0; I < 6; ++I)
		{
			EXPECT_EQ(TextOf(Items()[I], TEXT("PriceText")), Prices[I % 3]) << "item " << I;
		}
	}

	TEST_F(ConstructionMenusWidgetTest, CyclingTurnsOneStepAcrossTheWrapAndPopsTheArrowOfItsSide)
	{
		ShowMenus({X, Y, Z});
		Component->ActivateConstructionMode();
		const float Frame = World.DeltaSeconds;

		// Back from the first item: the last item is selected and the carousel comes from one step
		// beyond it, not from the other end.
		Component->CycleTrap(FInputActionValue(1.0f));
		EXPECT_EQ(Component->CurrentTrapIndex, 2);
		World.Tick();
		EXPECT_EQ(SelectedItem(), 5);
		EXPECT_EQ(NameOf(5), TEXT("Z")) << "the component's trap";
		float Position = 6.0f + (5.0f - 6.0f) * Frame;
		EXPECT_FLOAT_EQ(OffsetOf(5), -(Position - 5.0f) * 300.0f);
		EXPECT_FLOAT_EQ(ArrowScale(TEXT("LeftArrow")), 2.0f + (1.0f - 2.0f) * Frame * 10.0f);
		EXPECT_FLOAT_EQ(ArrowScale(TEXT("RightArrow")), 1.0f);

		// Each frame covers its share of what is left: about 0.904 of the step after six.
		World.Tick(5);
		EXPECT_NEAR(-OffsetOf(5) / 300.0f, std::pow(1.0f - Frame, 6.0f), 1e-4);

		// Forward from the last item: the first, coming from one step before it.
		Component->CycleTrap(FInputActionValue(-1.0f));
		EXPECT_EQ(Component->CurrentTrapIndex, 0);
		World.Tick();
		EXPECT_EQ(SelectedItem(), 0);
		Position = -1.0f + (0.0f + 1.0f) * Frame;
		EXPECT_FLOAT_EQ(OffsetOf(0), -Position * 300.0f);
		EXPECT_FLOAT_EQ(ArrowScale(TEXT("RightArrow")), 2.0f + (1.0f - 2.0f) * Frame * 10.0f);
	}

	TEST_F(ConstructionMenusWidgetTest, OneTrapIsRepeatedAndCyclingMovesAmongItsCopies)
	{
		ShowMenus({X});
		Component->ActivateConstructionMode();
		Component->CycleTrap(FInputActionValue(-1.0f));
		Component->CycleTrap(FInputActionValue(-1.0f));
		World.Tick();
		EXPECT_EQ(Component->CurrentTrapIndex, 0);
		EXPECT_EQ(SelectedItem(), 2);
		EXPECT_EQ(NameOf(2), TEXT("X"));
	}
}
