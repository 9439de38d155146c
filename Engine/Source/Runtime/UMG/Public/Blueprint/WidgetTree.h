#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Components/Widget.h"
#include "WidgetTree.generated.h"

// The widgets of one user widget, from its root down. The widgets of user widgets inside it
// belong to their own trees.
UCLASS()
class UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UWidget> RootWidget;

	// A new widget of the class inside this tree (not yet placed in a panel); a user widget comes
	// initialized, its layout built. Null for a null, abstract or unrelated class.
	template <typename T>
	T* ConstructWidget(TSubclassOf<UWidget> WidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
	{
		return Cast<T>(ConstructWidgetOfClass(WidgetClass.Get(), WidgetName));
	}
	UWidget* ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName = NAME_None);

	UWidget* FindWidget(FName Name) const;
	template <typename T>
	T* FindWidget(FName Name) const { return Cast<T>(FindWidget(Name)); }

	// Every widget under the root, parents before children, in child order.
	void GetAllWidgets(TArray<UWidget*>& OutWidgets) const;
	void ForEachWidget(const TFunction<void(UWidget*)>& Visit) const;
	// The widgets directly under Parent (a panel's children).
	static void GetChildWidgets(UWidget* Parent, TArray<UWidget*>& OutWidgets);
};
