// "click WIDGET" for the console: the buttons of the viewport's widgets found by name.
//
// A name matches every widget of that name in the trees of the world's viewport, user widgets'
// own trees included; "A.B.Name" asks that the button sit inside a widget named B, itself inside
// one named A (not necessarily directly). Of the buttons matched, only the one that is drawn
// (visible all the way up, on the active page of every switcher above it) is clicked, as a
// player can only press what they see; a disabled one takes no click. A key selector is clicked
// as a button is: it then waits for the player's next key.

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetViewport.h"
#include "Components/Button.h"
#include "Components/InputKeySelector.h"
#include "Components/PanelWidget.h"
#include "Console/EngineConsole.h"

namespace
{
	struct FFound
	{
		UWidget* Widget = nullptr;
		bool bDrawn = false;
		// The names of the user widgets above it and its own, for the answer.
		FString ShortPath;
	};

	// Whether the names of Chain (outermost first, the widget itself last) hold Parts in order,
	// the last part being the widget's own name.
	bool Matches(const TArray<FName>& Chain, const TArray<FString>& Parts)
	{
		if (Chain.IsEmpty() || Parts.IsEmpty() || Chain.Last() != FName(*Parts.Last()))
		{
			return false;
		}
		int32 Part = Parts.Num() - 2;
		for (int32 i = Chain.Num() - 2; i >= 0 && Part >= 0; --i)
		{
			if (Chain[i] == FName(*Parts[Part]))
			{
				--Part;
			}
		}
		return Part < 0;
	}

	void Walk(UWidget* Widget, bool bParentDrawn, TArray<FName>& Chain, const FString& UserPath, const TArray<FString>& Parts, TArray<FFound>& Out)
	{
		if (Widget == nullptr || !IsValid(Widget))
		{
			return;
		}
		const bool bDrawn = bParentDrawn && Widget->IsVisible();
		Chain.Add(Widget->GetFName());
		if (Matches(Chain, Parts))
		{
			Out.Add(FFound{ Widget, bDrawn, UserPath.IsEmpty() ? Widget->GetName() : UserPath + TEXT(".") + Widget->GetName() });
		}
		if (UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			const FString Inner = UserPath.IsEmpty() ? User->GetName() : UserPath + TEXT(".") + User->GetName();
			Walk(User->GetRootWidget(), bDrawn, Chain, Inner, Parts, Out);
		}
		else if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			const TArray<UWidget*> Drawn = Panel->GetDrawnChildren();
			for (UWidget* Child : Panel->GetAllChildren())
			{
				Walk(Child, bDrawn && Drawn.Contains(Child), Chain, UserPath, Parts, Out);
			}
		}
		Chain.Pop();
	}

	bool ClickByName(UWorld* World, const FString& Path, FString& OutAnswer)
	{
		TArray<FString> Parts;
		Path.ParseIntoArray(Parts, TEXT("."), true);
		TArray<FFound> Found;
		for (UUserWidget* Root : FWidgetViewport::GetWidgets(World))
		{
			TArray<FName> Chain;
			Walk(Root, true, Chain, FString(), Parts, Found);
		}

		TArray<FFound> Buttons;
		for (const FFound& F : Found)
		{
			if (Cast<UButton>(F.Widget) || Cast<UInputKeySelector>(F.Widget))
			{
				Buttons.Add(F);
			}
		}
		if (Buttons.IsEmpty())
		{
			OutAnswer = Found.IsEmpty() ? FString::Printf(TEXT("no button '%s' on screen"), *Path)
										: FString::Printf(TEXT("'%s' is a %s, not a button"), *Path, *Found[0].Widget->GetClass()->GetName());
			return false;
		}
		TArray<FFound> Shown;
		for (const FFound& F : Buttons)
		{
			if (F.bDrawn)
			{
				Shown.Add(F);
			}
		}
		if (Shown.IsEmpty())
		{
			OutAnswer = FString::Printf(TEXT("button '%s' is not shown"), *Path);
			return false;
		}
		if (Shown.Num() > 1)
		{
			TArray<FString> Paths;
			for (const FFound& F : Shown)
			{
				Paths.Add(F.ShortPath);
			}
			OutAnswer = FString::Printf(TEXT("'%s' names %d shown buttons: %s"), *Path, Shown.Num(), *FString::Join(Paths, TEXT(", ")));
			return false;
		}
		UButton* Button = Cast<UButton>(Shown[0].Widget);
		UInputKeySelector* Selector = Cast<UInputKeySelector>(Shown[0].Widget);
		if (Button ? !Button->Click() : !Selector->Click())
		{
			OutAnswer = FString::Printf(TEXT("button '%s' is disabled"), *Path);
			return false;
		}
		OutAnswer = Shown[0].ShortPath;
		return true;
	}

	const bool GButtonClickerRegistered = [] {
		FEngineConsole::SetButtonClicker(&ClickByName);
		return true;
	}();
}
