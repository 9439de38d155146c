#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Components/PanelSlot.h"
#include "PanelWidget.generated.h"

// A widget that holds others, each in a slot of the panel's slot class. A user widget added to
// a panel of a constructed tree is constructed there and then.
UCLASS(Abstract)
class UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	// Appends Content (taken out of any panel it was in) and gives its new slot; null for a null
	// widget or when the panel cannot take another child.
	UFUNCTION(BlueprintCallable)
	UPanelSlot* AddChild(UWidget* Content);
	UFUNCTION(BlueprintCallable)
	bool RemoveChild(UWidget* Content);
	UFUNCTION(BlueprintCallable)
	bool RemoveChildAt(int32 Index);
	// Takes every child out; they are no longer referenced by the panel.
	UFUNCTION(BlueprintCallable)
	virtual void ClearChildren();

	UFUNCTION(BlueprintCallable)
	int32 GetChildrenCount() const { return Slots.Num(); }
	UFUNCTION(BlueprintCallable)
	UWidget* GetChildAt(int32 Index) const;
	TArray<UWidget*> GetAllChildren() const;
	// The children appended to Out, which keeps its storage (a walk every frame allocates nothing).
	void AppendAllChildren(TArray<UWidget*>& Out) const;
	int32 GetChildIndex(const UWidget* Content) const;
	bool HasChild(const UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

	// Whether more than one child fits (content widgets take one).
	virtual bool CanHaveMultipleChildren() const { return true; }
	// The children that would be drawn (a switcher: only its active page). A panel that draws
	// only some of its children overrides AppendDrawnChildren.
	TArray<UWidget*> GetDrawnChildren() const
	{
		TArray<UWidget*> Out;
		AppendDrawnChildren(Out);
		return Out;
	}
	virtual void AppendDrawnChildren(TArray<UWidget*>& Out) const { AppendAllChildren(Out); }

protected:
	virtual UClass* GetSlotClass() const { return UPanelSlot::StaticClass(); }
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}

	UPROPERTY()
	TArray<UPanelSlot*> Slots;
};

// A panel of one child.
UCLASS(Abstract)
class UContentWidget : public UPanelWidget
{
	GENERATED_BODY()

public:
	UWidget* GetContent() const { return GetChildAt(0); }
	UPanelSlot* GetContentSlot() const { return Slots.Num() > 0 ? Slots[0] : nullptr; }
	// Replaces the child.
	UPanelSlot* SetContent(UWidget* Content);
	bool CanHaveMultipleChildren() const override { return false; }
};
