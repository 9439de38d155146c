#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Blueprint/WidgetTree.h"
#include "Templates/SubclassOf.h"
#include "GameFramework/PlayerController.h"
#include "UserWidget.generated.h"

class APawn;
class UGameInstance;
class UWorld;

// A widget made of widgets: its class's layout (content's "WidgetBlueprint") is built into its
// tree when it is created, and the class's widget properties marked meta=(BindWidget) take the
// widgets of the same name. Once it is shown (added to the viewport, to a panel of a shown tree,
// or put on a widget component) it is constructed (NativeConstruct, the widgets inside it
// first) and ticks every frame while drawn, also while the game is paused.
UCLASS(Abstract)
class UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UWidgetTree> WidgetTree;

	// Builds the layout and binds the widget properties, once. False when done already.
	virtual bool Initialize();
	bool IsInitialized() const { return bInitialized; }

	// Shows the widget over the game view; widgets with a higher order are drawn above.
	UFUNCTION(BlueprintCallable)
	void AddToViewport(int32 ZOrder = 0);
	UFUNCTION(BlueprintCallable)
	bool IsInViewport() const;
	int32 GetViewportZOrder() const { return ViewportZOrder; }
	void RemoveFromParent() override;

	UFUNCTION(BlueprintCallable)
	APlayerController* GetOwningPlayer() const { return OwningPlayer.Get(); }
	void SetOwningPlayer(APlayerController* InPlayer) { OwningPlayer = InPlayer; }
	APawn* GetOwningPlayerPawn() const;
	UGameInstance* GetGameInstance() const;
	UWorld* GetWorld() const override;

	UWidget* GetRootWidget() const { return WidgetTree ? WidgetTree->RootWidget.Get() : nullptr; }
	UWidget* GetWidgetFromName(FName Name) const { return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr; }

	bool IsConstructed() const { return bConstructed; }
	// Constructs this widget and the user widgets inside it (inner ones first); false when it
	// was constructed already. Destruct undoes it, outer first.
	bool Construct();
	void Destruct();
	// One frame: NativeTick of this widget, then of the drawn user widgets inside it.
	void TickWidget(const FGeometry& Geometry, float DeltaTime);

	// Made with the class's layout and initialized; what CreateWidget calls. Null for a null or
	// abstract class or one that is not a user widget.
	static UUserWidget* CreateWidgetInstance(UObject* Outer, UClass* UserWidgetClass, FName WidgetName, APlayerController* OwningPlayer);
	static UUserWidget* CreateForPlayer(APlayerController* OwningPlayer, UClass* UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateForWidget(UWidget* OwningWidget, UClass* UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateForWorld(UWorld* World, UClass* UserWidgetClass, FName WidgetName);

protected:
	virtual void NativeOnInitialized() {}
	virtual void NativePreConstruct() {}
	virtual void NativeConstruct() {}
	virtual void NativeDestruct() {}
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}

private:
	TWeakObjectPtr<APlayerController> OwningPlayer;
	int32 ViewportZOrder = 0;
	bool bInitialized = false;
	bool bConstructed = false;
};

// A new user widget of the class for the player (its outer the player controller, so it ends
// with the player's world). Null for a null class, an abstract one, or one that is not a T.
template <typename T = UUserWidget>
T* CreateWidget(APlayerController* OwningPlayer, TSubclassOf<UUserWidget> UserWidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
{
	UClass* Class = UserWidgetClass.Get();
	return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(UUserWidget::CreateForPlayer(OwningPlayer, Class, WidgetName)) : nullptr;
}

// A child widget made by another widget: it lives in the owner's tree.
template <typename T = UUserWidget>
T* CreateWidget(UWidget* OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
{
	UClass* Class = UserWidgetClass.Get();
	return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(UUserWidget::CreateForWidget(OwningWidget, Class, WidgetName)) : nullptr;
}

// A widget for a world without a player (its outer the world).
template <typename T = UUserWidget>
T* CreateWidget(UWorld* World, TSubclassOf<UUserWidget> UserWidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
{
	UClass* Class = UserWidgetClass.Get();
	return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(UUserWidget::CreateForWorld(World, Class, WidgetName)) : nullptr;
}
