/*
 * Creates user widgets and drives their life. Creation sets the player, then Initialize builds the
 * layout into the widget tree and binds properties to widgets by name. Entering the viewport
 * constructs the widget and leaving it destructs it, while ticks reach only constructed, drawn
 * widgets. Each of these steps handles the user widgets directly inside and lets them recurse into
 * their own trees.
 */
#include "Blueprint/UserWidget.h"

#include <algorithm>
#include <memory>
#include <vector>
#include "Blueprint/WidgetTree.h"
#include "Blueprint/WidgetLayout.h"
#include "Blueprint/WidgetViewport.h"
#include "Components/PanelWidget.h"
#include "GameFramework/PlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/PropertyTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogUMG, Log, All);

// ---------------------------------------------------------------------------------------------
// UWidgetTree

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName)
{
	if (WidgetClass == nullptr || !WidgetClass->IsChildOf(UWidget::StaticClass()) || WidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	// A user widget must also be initialized, so it takes the CreateWidgetInstance path. Its
	// player comes from the user widget that owns this tree, or is null if the outer is something
	// else.
	if (WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		UUserWidget* Owner = Cast<UUserWidget>(GetOuter());
		return UUserWidget::CreateWidgetInstance(this, WidgetClass, WidgetName, Owner ? Owner->GetOwningPlayer() : nullptr);
	}
	return NewObject<UWidget>(this, WidgetClass, WidgetName);
}

UWidget* UWidgetTree::FindWidget(FName Name) const
{
	UWidget* Found = nullptr;
	ForEachWidget([&Found, Name](UWidget* W) {
		// The walk cannot stop early; the null test keeps the first match in tree order.
		if (Found == nullptr && W->GetFName() == Name)
		{
			Found = W;
		}
	});
	return Found;
}

void UWidgetTree::GetChildWidgets(UWidget* Parent, TArray<UWidget*>& OutWidgets)
{
	if (UPanelWidget* Panel = Cast<UPanelWidget>(Parent))
	{
		OutWidgets.Append(Panel->GetAllChildren());
	}
}

void UWidgetTree::ForEachWidget(const TFunction<void(UWidget*)>& Visit) const
{
	TArray<UWidget*> All;
	// The list is complete before the first visit, so changes Visit makes to the tree do not alter
	// which widgets are visited.
	GetAllWidgets(All);
	for (UWidget* W : All)
	{
		Visit(W);
	}
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& OutWidgets) const
{
	TArray<UWidget*> Stack;
	if (RootWidget)
	{
		Stack.Add(RootWidget.Get());
	}
	while (Stack.Num() > 0)
	{
		UWidget* W = Stack.Pop();
		if (W == nullptr || !IsValid(W))
		{
			continue;
		}
		OutWidgets.Add(W);
		TArray<UWidget*> Children;
		GetChildWidgets(W, Children);
		// Children A, B, C are pushed as C, B, A, so A comes off first and its descendants are
		// listed before B.
		for (int32 I = Children.Num() - 1; I >= 0; --I)
		{
			Stack.Add(Children[I]);
		}
	}
}

// ---------------------------------------------------------------------------------------------
// UUserWidget

namespace
{
	// The user widgets directly inside the widget's tree (not inside theirs), in tree order,
	// appended to Out; Stack is the walk's own. Both keep their storage from walk to walk.
	void CollectInnerUserWidgets(const UUserWidget* Widget, bool bDrawnOnly, TArray<UUserWidget*>& Out, TArray<UWidget*>& Stack)
	{
		Stack.Reset();
		if (UWidget* Root = Widget->GetRootWidget())
		{
			Stack.Add(Root);
		}
		while (Stack.Num() > 0)
		{
			UWidget* W = Stack.Pop();
			// With bDrawnOnly, a widget that is not visible drops its whole subtree, as its
			// children are never pushed.
			if (W == nullptr || !IsValid(W) || (bDrawnOnly && !W->IsVisible()))
			{
				continue;
			}
			if (UUserWidget* User = Cast<UUserWidget>(W))
			{
				Out.Add(User);
				// Not entered: its own Construct, Destruct or TickWidget deals with the user
				// widgets it holds.
				continue;
			}
			if (UPanelWidget* Panel = Cast<UPanelWidget>(W))
			{
				// Pushed last child first, so the first comes off first.
				const int32 First = Stack.Num();
				if (bDrawnOnly)
				{
					Panel->AppendDrawnChildren(Stack);
				}
				else
				{
					Panel->AppendAllChildren(Stack);
				}
				// Only the new part is reversed, since entries below First are still waiting: X
				// followed by children A, B becomes X, B, A.
				std::reverse(Stack.GetData() + First, Stack.GetData() + Stack.Num());
			}
		}
	}

	TArray<UUserWidget*> InnerUserWidgets(const UUserWidget* Widget, bool bDrawnOnly)
	{
		TArray<UUserWidget*> Out;
		TArray<UWidget*> Stack;
		CollectInnerUserWidgets(Widget, bDrawnOnly, Out, Stack);
		return Out;
	}

	// What a widget's tick walks, one set per depth of widgets inside widgets, kept between frames.
	struct FTickWalk
	{
		TArray<UUserWidget*> Inner;
		TArray<UWidget*> Stack;
	};

	FTickWalk& TickWalkAt(int32 Depth)
	{
		static std::vector<std::unique_ptr<FTickWalk>>* Walks = new std::vector<std::unique_ptr<FTickWalk>>();
		// Each set is allocated on its own, so references held by outer ticks stay valid when a
		// deeper tick grows the vector.
		while (int32(Walks->size()) <= Depth)
		{
			Walks->push_back(std::make_unique<FTickWalk>());
		}
		return *(*Walks)[size_t(Depth)];
	}

	// How many TickWidget calls are now looping over their inner widgets; 0 outside such a loop.
	int32 GTickWalkDepth = 0;
}

bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return false;
	}
	// Set before the build, so a call to Initialize from within it returns false instead of
	// building again.
	bInitialized = true;
	if (!WidgetTree)
	{
		WidgetTree = NewObject<UWidgetTree>(this, UWidgetTree::StaticClass(), FName(TEXT("WidgetTree")));
	}
	Content::FJsonImportError Error;
	// A failed build is logged but does not stop initialization; binding goes on with whatever the
	// tree holds.
	if (!WidgetLayout::BuildInto(this, Error))
	{
		VN_LOG(LogUMG, Error, TEXT("%s: its layout could not be built: %s"), *GetClass()->GetName(), *Error.ToString());
	}
	// Widget properties take the layout's widgets of their name.
	for (FProperty* Property : GetClass()->GetAllProperties())
	{
		if (!Property->HasAnyPropertyFlags(CPF_BindWidget | CPF_BindWidgetOptional))
		{
			continue;
		}
		const FObjectPropertyBase* ObjectProperty = dynamic_cast<const FObjectPropertyBase*>(Property);
		UWidget* Found = WidgetTree->FindWidget(Property->GetFName());
		if (ObjectProperty == nullptr)
		{
			continue;
		}
		if (Found == nullptr)
		{
			// An optional binding, or a class with no layout, is passed over without a warning,
			// and the property keeps its value.
			if (!Property->HasAnyPropertyFlags(CPF_BindWidgetOptional) && WidgetLayout::HasLayout(GetClass()))
			{
				VN_LOG(LogUMG, Warning, TEXT("%s: the layout has no widget named %s"), *GetClass()->GetName(), *Property->GetName());
			}
			continue;
		}
		if (!ObjectProperty->SetObjectValue(Property->ContainerPtrToValuePtr(this), Found))
		{
			VN_LOG(LogUMG, Warning, TEXT("%s: the widget %s is a %s, not a %s"), *GetClass()->GetName(), *Property->GetName(),
				*Found->GetClass()->GetName(), *ObjectProperty->GetPropertyClass()->GetName());
		}
	}
	// Runs after binding, so overrides can use the bound widgets.
	NativeOnInitialized();
	return true;
}

UUserWidget* UUserWidget::CreateWidgetInstance(UObject* Outer, UClass* UserWidgetClass, FName WidgetName, APlayerController* OwningPlayer)
{
	if (UserWidgetClass == nullptr || !UserWidgetClass->IsChildOf(UUserWidget::StaticClass()) || UserWidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer ? Outer : GetTransientPackage(), UserWidgetClass, WidgetName);
	if (Widget == nullptr)
	{
		return nullptr;
	}
	// Set before Initialize, so that NativeOnInitialized and user widgets constructed in this
	// widget's tree can already get the player.
	Widget->SetOwningPlayer(OwningPlayer);
	Widget->Initialize();
	return Widget;
}

UUserWidget* UUserWidget::CreateForPlayer(APlayerController* OwningPlayer, UClass* UserWidgetClass, FName WidgetName)
{
	// A null player is accepted: the widget then lives in the transient package and has no owning
	// player.
	return CreateWidgetInstance(OwningPlayer, UserWidgetClass, WidgetName, OwningPlayer);
}

UUserWidget* UUserWidget::CreateForWidget(UWidget* OwningWidget, UClass* UserWidgetClass, FName WidgetName)
{
	if (OwningWidget == nullptr)
	{
		return nullptr;
	}
	UUserWidget* OwnerUser = Cast<UUserWidget>(OwningWidget);
	// Prefers the owner's tree as outer, because ConstructWidgetOfClass also creates its widgets
	// inside the tree.
	UObject* Outer = OwnerUser && OwnerUser->WidgetTree ? static_cast<UObject*>(OwnerUser->WidgetTree.Get()) : static_cast<UObject*>(OwningWidget);
	return CreateWidgetInstance(Outer, UserWidgetClass, WidgetName, OwningWidget->GetOwningPlayer());
}

UUserWidget* UUserWidget::CreateForWorld(UWorld* World, UClass* UserWidgetClass, FName WidgetName)
{
	return World ? CreateWidgetInstance(World, UserWidgetClass, WidgetName, World->GetFirstPlayerController()) : nullptr;
}

UWorld* UUserWidget::GetWorld() const
{
	if (APlayerController* PC = OwningPlayer.Get())
	{
		return PC->GetWorld();
	}
	return UWidget::GetWorld();
}

APawn* UUserWidget::GetOwningPlayerPawn() const
{
	APlayerController* PC = OwningPlayer.Get();
	return PC ? PC->GetPawn() : nullptr;
}

UGameInstance* UUserWidget::GetGameInstance() const
{
	UWorld* World = GetWorld();
	return World ? World->GetGameInstance() : nullptr;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
	if (IsInViewport())
	{
		VN_LOG(LogUMG, Warning, TEXT("%s is in the viewport already"), *GetName());
		return;
	}
	if (GetParent() != nullptr)
	{
		VN_LOG(LogUMG, Warning, TEXT("%s is inside a panel and cannot be added to the viewport"), *GetName());
		return;
	}
	ViewportZOrder = ZOrder;
	// Registered before Construct, so construct handlers run with the widget already added.
	FWidgetViewport::Add(this, ZOrder);
	Construct();
}

bool UUserWidget::IsInViewport() const
{
	return FWidgetViewport::Contains(this);
}

void UUserWidget::RemoveFromParent()
{
	if (IsInViewport())
	{
		FWidgetViewport::Remove(this);
		Destruct();
		return;
	}
	UWidget::RemoveFromParent();
}

bool UUserWidget::Construct()
{
	if (bConstructed || !IsValid(this))
	{
		return false;
	}
	// Inner widgets come first, hidden ones included, so NativeConstruct can rely on them being
	// constructed.
	for (UUserWidget* Inner : InnerUserWidgets(this, false))
	{
		Inner->Construct();
	}
	bConstructed = true;
	NativePreConstruct();
	NativeConstruct();
	return true;
}

void UUserWidget::Destruct()
{
	if (!bConstructed)
	{
		return;
	}
	// Cleared before the handler, so a nested Destruct call does nothing. The order mirrors
	// Construct: this widget first, then the inner ones.
	bConstructed = false;
	NativeDestruct();
	for (UUserWidget* Inner : InnerUserWidgets(this, false))
	{
		Inner->Destruct();
	}
}

void UUserWidget::TickWidget(const FGeometry& Geometry, float DeltaTime)
{
	if (!bConstructed || !IsValid(this))
	{
		return;
	}
	// Runs before the inner widgets are collected, so a widget it hides is already left out this
	// frame.
	NativeTick(Geometry, DeltaTime);
	FTickWalk& Walk = TickWalkAt(GTickWalkDepth);
	Walk.Inner.Reset();
	CollectInnerUserWidgets(this, true, Walk.Inner, Walk.Stack);
	if (Walk.Inner.IsEmpty())
	{
		return;
	}
	// Inner ticks must use another set, or they would overwrite the list being looped over. A top
	// widget loops over set 0, its children use set 1 in turn, and their children set 2.
	++GTickWalkDepth;
	for (int32 I = 0; I < Walk.Inner.Num(); ++I)
	{
		Walk.Inner[I]->TickWidget(Geometry, DeltaTime);
	}
	--GTickWalkDepth;
}
