/*
 * Draws the equipped traps as a ring of items turning around a middle position. BuildItems fills
 * the ring and subscribes to the construction component's cycling event. OnTrapCycled then moves
 * SelectedIndex at once, while NativeTick lets the fractional CurrentPosition follow it and has
 * UpdateItems place the items from that position. SelectedIndex counts ring items rather than
 * traps, so with a repeated list it can stand on a later copy of a trap.
 */
#include "UI/BuildMenuWidget.h"
#include "Construction/Base_Trap.h"
#include "Construction/ConstructionComponent.h"
#include "Gameplay/VarnockCharacter.h"
#include "Kismet/GameplayStatics.h"

UConstructionComponent* UBuildMenuWidget::FindConstructionComponent() const
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	AVarnockCharacter* Character = Controller ? Cast<AVarnockCharacter>(Controller->GetPawn()) : nullptr;
	return Character ? Character->GetConstructionComponent() : nullptr;
}

void UBuildMenuWidget::BuildItems()
{
	UConstructionComponent* Component = FindConstructionComponent();
	if (Component == nullptr || WidgetTree == nullptr || Container == nullptr)
	{
		return;
	}
	// Each call adds a binding, so running BuildItems twice on one component would move the
	// selection two steps per cycle.
	Component->OnTrapCycledDelegate.AddUObject(this, &UBuildMenuWidget::OnTrapCycled);

	// Enough copies of the list that every shown position has an item of its own; no traps, no
	// items (and no division).
	const int32 Traps = Component->EquippedTrapList.Num();
	// If PositionsPerSide() is 2, five positions are shown; three traps then need ceil(5 / 3) = 2
	// copies, a ring of six items.
	const uint16 Copies = Traps > 0 ? static_cast<uint16>(FMath::CeilToFloat(float(2 * PositionsPerSide() + 1) / float(Traps))) : 0;
	BuildMenuItems.Init(nullptr, Traps * Copies);

	for (int32 Trap = 0; Trap < Traps; ++Trap)
	{
		UClass* TrapClass = Component->EquippedTrapList[Trap].Get();
		const ABase_Trap* Defaults = TrapClass ? Cast<ABase_Trap>(TrapClass->GetDefaultObject()) : nullptr;
		if (Defaults == nullptr)
		{
			continue;
		}
		for (int32 Copy = 0; Copy < Copies; ++Copy)
		{
			UBuildMenuItemWidget* Item = WidgetTree->ConstructWidget<UBuildMenuItemWidget>(BuildMenuItemClass.Get());
			if (Item == nullptr)
			{
				continue;
			}
			if (Item->NameText != nullptr)
			{
				Item->NameText->SetText(FText::FromString(Defaults->trapName));
			}
			if (Item->PriceText != nullptr)
			{
				// The price as it is charged: a 32-bit signed amount, in plain digits.
				Item->PriceText->SetText(FText::FromString(FString::FromInt(Defaults->GetBasePrice())));
			}
			if (Item->Image != nullptr)
			{
				Item->Image->SetBrush(Defaults->trapIcon);
			}
			// Copies lie a whole list apart: with three traps, trap 1 fills slots 1 and 4. A trap
			// or item that could not be made leaves its slot null, which keeps the others in
			// place.
			BuildMenuItems[Trap + Copy * Traps] = Item;
			Container->AddChild(Item);
		}
	}
	UpdateCurrentTrap();
	UpdateItems();
}

void UBuildMenuWidget::UpdateCurrentTrap()
{
	UConstructionComponent* Component = FindConstructionComponent();
	if (Component == nullptr)
	{
		return;
	}
	LeftArrowScale = 1.0f;
	RightArrowScale = 1.0f;
	// The position jumps straight to the selected trap in the first copy, so nothing turns when
	// the menu is set up.
	CurrentPosition = static_cast<float>(Component->CurrentTrapIndex);
	SelectedIndex = static_cast<int8>(static_cast<int64>(CurrentPosition));
}

void UBuildMenuWidget::UpdateItems()
{
	if (ItemSizeCurve == nullptr)
	{
		return;
	}
	const int32 Count = BuildMenuItems.Num();
	const float Positions = float(PositionsPerSide());
	for (int32 Index = Count - 1; Index >= 0; --Index)
	{
		UBuildMenuItemWidget* Item = BuildMenuItems[Index];
		if (Item == nullptr)
		{
			continue;
		}
		// The signed distance from the middle the shorter way round the ring; on a tie the first
		// candidate stays. Negative stands to the right.
		const float Direct = CurrentPosition - float(Index);
		// With six items and position 0, item 5 is -5 away directly but 1 away through Ahead, so
		// it stands one step to the left.
		const float Ahead = CurrentPosition + float(Count) - float(Index);
		const float Behind = CurrentPosition - float(Count) - float(Index);
		float Distance = Direct;
		if (FMath::Abs(Distance) > FMath::Abs(Ahead))
		{
			Distance = Ahead;
		}
		if (FMath::Abs(Distance) > FMath::Abs(Behind))
		{
			Distance = Behind;
		}

		// The curve is read at 0 for the middle and at 1 for the outermost shown position; its
		// value serves as both scale and opacity.
		const float Size = ItemSizeCurve->GetFloatValue(FMath::Abs(Distance) / Positions);
		FWidgetTransform Transform = Item->GetRenderTransform();
		Transform.Translation.X = -Distance * ItemSpacing;
		Transform.Scale = FVector2D(Size, Size);
		Item->SetRenderTransform(Transform);
		Item->SetRenderOpacity(Size);

		if (Item->Background != nullptr)
		{
			Item->Background->SetBrush(Index == SelectedIndex ? ItemSelectedBackground : ItemNotSelectedBackground);
		}
	}
}

void UBuildMenuWidget::OnTrapCycled(int8 Direction)
{
	const int32 Count = BuildMenuItems.Num();
	if (Count > 0)
	{
		// Round the ring in eight bits. Across the wrap the position is put one step beyond the
		// new index on the side the selection came from, so the carousel keeps turning the same way.
		int32 Selected = static_cast<int8>(SelectedIndex - Direction);
		if (Selected < 0)
		{
			while (Selected < 0)
			{
				Selected += Count;
			}
			SelectedIndex = static_cast<int8>(Selected);
			// With six items, going from 0 to 5 sets the position to 6, which draws the same
			// picture as 0 and then eases down to 5.
			CurrentPosition = float(SelectedIndex) + 1.0f;
		}
		else
		{
			SelectedIndex = static_cast<int8>(Selected);
		}
		if (SelectedIndex >= Count)
		{
			Selected = SelectedIndex;
			while (Selected >= Count)
			{
				Selected -= Count;
			}
			SelectedIndex = static_cast<int8>(Selected);
			CurrentPosition = float(SelectedIndex) - 1.0f;
		}
	}
	// A positive direction lowers the index, and lower items stand to the left, hence the left
	// arrow. NativeTick shrinks the enlarged arrow back to 1.
	if (Direction > 0)
	{
		LeftArrowScale = MaxArrowScale;
	}
	else
	{
		RightArrowScale = MaxArrowScale;
	}
}

void UBuildMenuWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	// Covers a share of the remaining gap each frame: a rate of 10 and a frame of 0.02 seconds
	// close a fifth of it, so the turn slows as it arrives.
	CurrentPosition = CurrentPosition + (float(SelectedIndex) - CurrentPosition) * (InDeltaTime * RotationRate);
	UpdateItems();
	LeftArrowScale = LeftArrowScale + (1.0f - LeftArrowScale) * (InDeltaTime * ArrowScaleChangeRate);
	RightArrowScale = RightArrowScale + (1.0f - RightArrowScale) * (InDeltaTime * ArrowScaleChangeRate);
	if (LeftArrow != nullptr && RightArrow != nullptr)
	{
		LeftArrow->SetRenderScale(FVector2D(LeftArrowScale, LeftArrowScale));
		RightArrow->SetRenderScale(FVector2D(RightArrowScale, RightArrowScale));
	}
}
