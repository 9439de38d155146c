/*
 * Implements the links between widgets, panels and slots, and the behavior of the switcher,
 * button, text and image widgets. A panel owns slots, and a slot points both to its panel and to
 * its content; the content's Slot points back, so AddChild and RemoveChildAt must keep all these
 * links in step. They also construct and destruct the user widgets that enter or leave. The
 * GetDumpDescription methods supply the text that the widget dump prints for each widget or slot.
 */
#include "Components/Widget.h"
#include "Components/PanelWidget.h"
#include "Components/Overlay.h"
#include "Components/VerticalBox.h"
#include "Components/CanvasPanel.h"
#include "Components/WidgetSwitcher.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/Image.h"
#include "Blueprint/UserWidget.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "GameFramework/PlayerController.h"

// ---------------------------------------------------------------------------------------------
// UWidget

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	Visibility = InVisibility;
}

bool UWidget::IsVisible() const
{
	// Looks at this widget's own setting only; IsDrawnInItsTree also takes the widgets above it
	// into account.
	return IsDrawnVisibility(Visibility);
}

UPanelWidget* UWidget::GetParent() const
{
	return Slot ? Slot->Parent.Get() : nullptr;
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		Parent->RemoveChild(this);
	}
}

UUserWidget* UWidget::GetOwningUserWidget() const
{
	// Follows outers, not slots, so a widget that is in no panel yet still finds its owner.
	// Starting at the outer means a user widget gets the one around it, never itself.
	for (UObject* Outer = GetOuter(); Outer != nullptr; Outer = Outer->GetOuter())
	{
		if (UUserWidget* User = Cast<UUserWidget>(Outer))
		{
			return User;
		}
	}
	return nullptr;
}

APlayerController* UWidget::GetOwningPlayer() const
{
	if (const UUserWidget* Self = Cast<UUserWidget>(this))
	{
		// Through a UUserWidget pointer this is that class's accessor, which just returns the
		// stored player. A user widget without one falls through to the user widget around it, and
		// the search goes no further up than that.
		if (APlayerController* PC = Self->GetOwningPlayer())
		{
			return PC;
		}
	}
	UUserWidget* Owner = GetOwningUserWidget();
	return Owner ? Owner->GetOwningPlayer() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Panels

namespace
{
	// The user widgets that are Widget or inside it (through panels and their own trees).
	void CollectUserWidgets(UWidget* Widget, TArray<UUserWidget*>& Out)
	{
		if (Widget == nullptr)
		{
			return;
		}
		if (UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			// The search stops here because Construct and Destruct see to the user widgets inside
			// this one themselves.
			Out.Add(User);
			return;
		}
		if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (UWidget* Child : Panel->GetAllChildren())
			{
				CollectUserWidgets(Child, Out);
			}
		}
	}

	// The user widget whose tree the panel is in, if that tree is constructed.
	UUserWidget* ConstructedOwner(const UWidget* Panel)
	{
		UUserWidget* Owner = Panel->GetOwningUserWidget();
		return Owner && Owner->IsConstructed() ? Owner : nullptr;
	}
}

// Links Content into a new last slot, taking it out of its old panel first. Null means it was
// refused, and since the checks come before the detaching, a refused widget stays where it was.
// Adding a child again to the same panel moves it to the end, but a panel limited to one child
// refuses it, being full.
UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	if (Content == nullptr || !IsValid(Content) || Content == this)
	{
		return nullptr;
	}
	if (!CanHaveMultipleChildren() && Slots.Num() > 0)
	{
		return nullptr;
	}
	if (Content->GetParent() != nullptr)
	{
		Content->RemoveFromParent();
	}
	// GetSlotClass lets each panel type supply its own kind of slot, whose settings a layout's
	// "Slot" values fill.
	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass());
	NewSlot->Parent = this;
	NewSlot->Content = Content;
	Content->Slot = NewSlot;
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);
	// In a tree that is not constructed yet nothing is done here: the owner's Construct reaches
	// these widgets later. It comes last so that a widget's construct code finds itself already in
	// place.
	if (ConstructedOwner(this) != nullptr)
	{
		TArray<UUserWidget*> Users;
		CollectUserWidgets(Content, Users);
		for (UUserWidget* User : Users)
		{
			User->Construct();
		}
	}
	return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* OldSlot = Slots[Index];
	// The slot leaves the array and Content->Slot is cleared before Destruct runs, so code called
	// from there sees the widget as having no parent and cannot remove the same slot again.
	Slots.RemoveAt(Index);
	UWidget* Content = OldSlot ? OldSlot->Content.Get() : nullptr;
	if (Content != nullptr)
	{
		Content->Slot = nullptr;
		TArray<UUserWidget*> Users;
		CollectUserWidgets(Content, Users);
		for (UUserWidget* User : Users)
		{
			User->Destruct();
		}
	}
	if (OldSlot != nullptr)
	{
		// Called while the slot still knows its content and parent; the links are cut only
		// afterwards.
		OnSlotRemoved(OldSlot);
		OldSlot->Content = nullptr;
		OldSlot->Parent = nullptr;
		OldSlot->MarkAsGarbage();
	}
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	// For a widget that is not a child the index is INDEX_NONE, which RemoveChildAt rejects with
	// false.
	return RemoveChildAt(GetChildIndex(Content));
}

void UPanelWidget::ClearChildren()
{
	// Goes from the back, so no slots have to shift, and reads the count afresh each time in case
	// removing a child changes the panel.
	while (Slots.Num() > 0)
	{
		RemoveChildAt(Slots.Num() - 1);
	}
}

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	return Slots.IsValidIndex(Index) && Slots[Index] ? Slots[Index]->Content.Get() : nullptr;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Out;
	AppendAllChildren(Out);
	return Out;
}

void UPanelWidget::AppendAllChildren(TArray<UWidget*>& Out) const
{
	for (UPanelSlot* S : Slots)
	{
		// Empty slots are skipped, so a position in Out need not equal the slot's index;
		// GetChildIndex gives the real one.
		if (S && S->Content)
		{
			Out.Add(S->Content.Get());
		}
	}
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	// The null test stops a null Content from matching a slot that is empty.
	for (int32 I = 0; Content != nullptr && I < Slots.Num(); ++I)
	{
		if (Slots[I] && Slots[I]->Content.Get() == Content)
		{
			return I;
		}
	}
	return INDEX_NONE;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	// Clearing comes first because AddChild refuses a second child in a one-child panel. It also
	// makes null a way to empty the widget: the old content goes and null is returned.
	ClearChildren();
	return AddChild(Content);
}

namespace
{
	FString MarginText(const FMargin& M)
	{
		return FString::Printf(TEXT("(L=%g,T=%g,R=%g,B=%g)"), M.Left, M.Top, M.Right, M.Bottom);
	}
}

FString UOverlaySlot::GetDumpDescription() const
{
	return Padding == FMargin() ? FString() : TEXT("padding ") + MarginText(Padding);
}

FString UVerticalBoxSlot::GetDumpDescription() const
{
	static const TCHAR* const HorizontalNames[] = { TEXT("fill"), TEXT("left"), TEXT("center"), TEXT("right") };
	TArray<FString> Parts;
	if (Padding != FMargin())
	{
		Parts.Add(TEXT("padding ") + MarginText(Padding));
	}
	const int32 Horizontal = int32(HorizontalAlignment.GetValue());
	// Fill is left out as the ordinary case, and the bounds keep the value inside the table: 2
	// prints "aligned center".
	if (Horizontal != HAlign_Fill && Horizontal >= 0 && Horizontal < 4)
	{
		Parts.Add(FString(TEXT("aligned ")) + HorizontalNames[Horizontal]);
	}
	return FString::Join(Parts, TEXT(", "));
}

FString UCanvasPanelSlot::GetDumpDescription() const
{
	return FString::Printf(TEXT("at (%g,%g) size (%g,%g)"), Position.X, Position.Y, Size.X, Size.Y);
}

void UWidgetSwitcher::SetActiveWidgetIndex(int32 Index)
{
	// Stored as given and clamped only on reading, so an index can be set before its page has been
	// added.
	ActiveWidgetIndex = Index;
}

int32 UWidgetSwitcher::GetActiveWidgetIndex() const
{
	// With three pages, 5 reads as 2 and -1 as 0. The inner Max keeps the upper bound at 0 when
	// there are no pages.
	return FMath::Clamp(ActiveWidgetIndex, 0, FMath::Max(0, GetChildrenCount() - 1));
}

void UWidgetSwitcher::SetActiveWidget(UWidget* Widget)
{
	const int32 Index = GetChildIndex(Widget);
	if (Index != INDEX_NONE)
	{
		SetActiveWidgetIndex(Index);
	}
}

void UWidgetSwitcher::AppendDrawnChildren(TArray<UWidget*>& Out) const
{
	// Only the active page is reported as drawn, which is how widgets on the other pages fail
	// IsDrawnInItsTree.
	if (UWidget* Active = GetActiveWidget())
	{
		Out.Add(Active);
	}
}

FString UWidgetSwitcher::GetDumpDescription() const
{
	// The page number counts from 0, so the first of three pages prints "page 0 of 3".
	return FString::Printf(TEXT("page %d of %d"), GetActiveWidgetIndex(), GetChildrenCount());
}

// Climbs from the widget to the top, and each step must be visible and among the children its
// parent draws. At the root of a user widget's tree the climb goes on from that user widget, so
// nested trees are checked too. Whether the topmost widget is in the viewport is not asked.
bool UWidget::IsDrawnInItsTree() const
{
	for (const UWidget* Current = this; Current != nullptr;)
	{
		if (!Current->IsVisible())
		{
			return false;
		}
		if (const UPanelWidget* Parent = Current->GetParent())
		{
			if (!Parent->GetDrawnChildren().Contains(const_cast<UWidget*>(Current)))
			{
				return false;
			}
			Current = Parent;
			continue;
		}
		const UUserWidget* Owner = Current->GetOwningUserWidget();
		Current = Owner && Owner->GetRootWidget() == Current ? Owner : nullptr;
	}
	return true;
}

bool UButton::Click()
{
	// A disabled or undrawn button broadcasts nothing. Otherwise the three events fire in the
	// order of a real click, all within this call.
	if (!GetIsEnabled() || !IsDrawnInItsTree())
	{
		return false;
	}
	OnPressed.Broadcast();
	OnReleased.Broadcast();
	OnClicked.Broadcast();
	return true;
}

void UButton::Hover(bool bInHovered)
{
	if (IsHovered() == bInHovered)
	{
		return;
	}
	// The state changes before the broadcast, so a handler that asks IsHovered gets the new
	// answer.
	SetHoveredForTest(bInHovered);
	if (bInHovered)
	{
		OnHovered.Broadcast();
	}
	else
	{
		OnUnhovered.Broadcast();
	}
}

// ---------------------------------------------------------------------------------------------
// Leaf widgets

FString UTextBlock::GetDumpDescription() const
{
	return TEXT("\"") + Text.ToString() + TEXT("\"");
}

void UImage::SetBrushFromMaterial(UMaterialInterface* Material)
{
	Brush.SetResourceObject(Material);
}

UMaterialInstanceDynamic* UImage::GetDynamicMaterial()
{
	UObject* Resource = Brush.GetResourceObject();
	// Tested before the plain material, because a dynamic instance is a UMaterialInterface as well
	// and would otherwise be wrapped in a new instance on each call.
	if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(Resource))
	{
		return Existing;
	}
	UMaterialInterface* Material = Cast<UMaterialInterface>(Resource);
	if (Material == nullptr)
	{
		return nullptr;
	}
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, this);
	// The brush now holds the instance, so later calls return the same one and parameters set on
	// it show in this image. A resource that is not a material gives null above and is left alone.
	Brush.SetResourceObject(Instance);
	return Instance;
}

FString UImage::GetDumpDescription() const
{
	const UObject* Resource = Brush.GetResourceObject();
	if (Resource == nullptr)
	{
		return FString();
	}
	FString Out = Resource->GetName();
	if (const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Resource))
	{
		// A dynamic instance is shown by its parent's name, followed by its scalar parameters, for
		// example "brush M_Bar (dynamic) Fill=0.5".
		Out = (Instance->GetParent() ? Instance->GetParent()->GetName() : FString(TEXT("None"))) + TEXT(" (dynamic)");
		TArray<FString> Params;
		for (const auto& Pair : Instance->ScalarParameterValues)
		{
			Params.Add(FString::Printf(TEXT("%s=%g"), *Pair.Key.ToString(), Pair.Value));
		}
		if (!Params.IsEmpty())
		{
			Out += TEXT(" ") + FString::Join(Params, TEXT(" "));
		}
	}
	return TEXT("brush ") + Out;
}
