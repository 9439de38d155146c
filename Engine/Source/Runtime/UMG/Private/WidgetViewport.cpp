/*
 * Keeps the list of user widgets on screen for all worlds, sorted by Z-order, and ticks and prints
 * them. Add puts an entry in its place and makes sure the widget's world has one widget step,
 * which calls TickViewport. Entries hold weak pointers, while GViewportReferences reports the
 * widgets to the garbage collector so that they stay alive as long as their world does. Dead
 * entries are cleared out only by the next Add, so code that reads the list checks the pointers
 * itself.
 */
#include "Blueprint/WidgetViewport.h"
#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Components/WidgetComponent.h"
#include "Console/EngineConsole.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "UObject/GarbageCollection.h"
#include "UObject/PropertyTypes.h"

namespace
{
	struct FViewportEntry
	{
		TWeakObjectPtr<UUserWidget> Widget;
		TWeakObjectPtr<UWorld> World;
		int32 ZOrder = 0;
	};

	TArray<FViewportEntry>& Entries()
	{
		static TArray<FViewportEntry> List;
		return List;
	}

	// The worlds whose widget step ticks the viewport; a dead world's entry reads as none.
	TArray<TWeakObjectPtr<UWorld>>& TickedWorlds()
	{
		static TArray<TWeakObjectPtr<UWorld>> List;
		return List;
	}

	// The viewport's widgets are roots: a widget on screen stays while it is there, whoever else
	// drops it.
	struct FViewportReferences : FGCObject
	{
		void AddReferencedObjects(FReferenceCollector& Collector) override
		{
			for (FViewportEntry& E : Entries())
			{
				// A widget whose world is gone is reported as null, so the viewport no longer
				// keeps it alive.
				UUserWidget* Widget = E.World.IsValid() ? E.Widget.Get() : nullptr;
				Collector.AddReferencedObject(Widget);
			}
		}
	};
	FViewportReferences GViewportReferences;

	void Compact()
	{
		Entries().RemoveAll([](const FViewportEntry& E) { return !E.Widget.IsValid() || !E.World.IsValid(); });
		TickedWorlds().RemoveAll([](const TWeakObjectPtr<UWorld>& W) { return !W.IsValid(); });
	}

	void TickViewport(UWorld* World, float DeltaSeconds)
	{
		const FGeometry Geometry;
		// GetWidgets returns a copy, so a widget may add or remove others while it ticks. Contains
		// is asked again for each one, so a widget removed by an earlier one is skipped; one added
		// during the loop waits for the next step.
		for (UUserWidget* Widget : FWidgetViewport::GetWidgets(World))
		{
			if (IsValid(Widget) && Widget->IsVisible() && FWidgetViewport::Contains(Widget))
			{
				Widget->TickWidget(Geometry, DeltaSeconds);
			}
		}
	}

	void EnsureTicked(UWorld* World)
	{
		if (World == nullptr || World->HasEnded())
		{
			return;
		}
		// A second step for the same world would tick its widgets twice a frame.
		for (const TWeakObjectPtr<UWorld>& W : TickedWorlds())
		{
			if (W.Get() == World)
			{
				return;
			}
		}
		TickedWorlds().Add(World);
		// Captured weakly, so the step does not hold on to its world and can tell when it is gone.
		TWeakObjectPtr<UWorld> Weak = World;
		World->AddWidgetStep([Weak](float DeltaSeconds) {
			UWorld* Ticked = Weak.Get();
			if (Ticked == nullptr)
			{
				return false;
			}
			TickViewport(Ticked, DeltaSeconds);
			return true;
		});
	}

	// Transform and opacity are printed only where they differ from the defaults, which keeps
	// ordinary lines short. A slot's text comes last in braces: an overlay slot with a left
	// padding of 4 and no other ends the line with {padding (L=4,T=0,R=0,B=0)}.
	FString DescribeWidget(const UWidget* Widget)
	{
		FString Line = FString::Printf(TEXT("%s %s [%s]"), *Widget->GetClass()->GetName(), *Widget->GetName(), *LexToString(Widget->GetVisibility()));
		const FString Own = Widget->GetDumpDescription();
		if (!Own.IsEmpty())
		{
			Line += TEXT(" ") + Own;
		}
		const FWidgetTransform& T = Widget->GetRenderTransform();
		if (T.Translation != FVector2D(0.0, 0.0))
		{
			Line += FString::Printf(TEXT(" moved (%g,%g)"), T.Translation.X, T.Translation.Y);
		}
		if (T.Scale != FVector2D(1.0, 1.0))
		{
			Line += FString::Printf(TEXT(" scale (%g,%g)"), T.Scale.X, T.Scale.Y);
		}
		if (T.Angle != 0.0f)
		{
			Line += FString::Printf(TEXT(" angle %g"), T.Angle);
		}
		if (Widget->GetRenderOpacity() != 1.0f)
		{
			Line += FString::Printf(TEXT(" opacity %g"), Widget->GetRenderOpacity());
		}
		if (Widget->Slot)
		{
			const FString SlotText = Widget->Slot->GetDumpDescription();
			if (!SlotText.IsEmpty())
			{
				Line += TEXT(" {") + SlotText + TEXT("}");
			}
		}
		return Line;
	}

	const bool GWidgetDumperRegistered = [] {
		// GEngine is read when the dump is asked for, not at registration, which runs during
		// static initialization. A null world prints as having no widgets.
		FEngineConsole::SetWidgetDumper([](FOutputDevice& Ar) { FWidgetViewport::DumpWorld(GEngine ? GEngine->GetCurrentWorld() : nullptr, Ar); });
		return true;
	}();
}

void FWidgetViewport::Add(UUserWidget* Widget, int32 ZOrder)
{
	// A widget already on screen keeps its place; adding it again with another Z-order does not
	// move it.
	if (Widget == nullptr || Contains(Widget))
	{
		return;
	}
	Compact();
	UWorld* World = Widget->GetWorld();
	FViewportEntry Entry;
	Entry.Widget = Widget;
	Entry.World = World;
	Entry.ZOrder = ZOrder;
	// Drawing order: by Z-order, then in the order added.
	int32 Index = Entries().Num();
	// Stepping back only past strictly higher orders keeps equals in the order added. With orders
	// 0, 5, 5, 10 and a new 5, Index goes from 4 to 3 and the widget lands between the last 5 and
	// the 10.
	while (Index > 0 && Entries()[Index - 1].ZOrder > ZOrder)
	{
		--Index;
	}
	Entries().Insert(Entry, Index);
	EnsureTicked(World);
}

void FWidgetViewport::Remove(UUserWidget* Widget)
{
	// Get(true) also matches a widget already marked as garbage, for which a plain Get() returns
	// null.
	Entries().RemoveAll([Widget](const FViewportEntry& E) { return E.Widget.Get(true) == Widget; });
}

bool FWidgetViewport::Contains(const UUserWidget* Widget)
{
	if (Widget == nullptr)
	{
		return false;
	}
	for (const FViewportEntry& E : Entries())
	{
		if (E.Widget.Get() == Widget && E.World.IsValid())
		{
			return true;
		}
	}
	return false;
}

TArray<UUserWidget*> FWidgetViewport::GetWidgets(const UWorld* World)
{
	TArray<UUserWidget*> Out;
	for (const FViewportEntry& E : Entries())
	{
		UUserWidget* Widget = E.Widget.Get();
		// World must be tested for null, since an entry whose world has died also yields null and
		// would match it.
		if (Widget != nullptr && World != nullptr && E.World.Get() == World)
		{
			Out.Add(Widget);
		}
	}
	return Out;
}

void FWidgetViewport::DumpTree(const UWidget* Widget, FOutputDevice& Ar, int32 Indent)
{
	if (Widget == nullptr || !IsValid(Widget))
	{
		return;
	}
	Ar.Log(FString::ChrN(Indent * 2, TEXT(' ')) + DescribeWidget(Widget));
	// A user widget is followed through the root of its own tree, a panel through its children;
	// other widgets end the branch.
	if (const UUserWidget* User = Cast<UUserWidget>(Widget))
	{
		DumpTree(User->GetRootWidget(), Ar, Indent + 1);
	}
	else if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
	{
		for (UWidget* Child : Panel->GetAllChildren())
		{
			DumpTree(Child, Ar, Indent + 1);
		}
	}
}

void FWidgetViewport::DumpWorld(const UWorld* World, FOutputDevice& Ar)
{
	const TArray<UUserWidget*> Widgets = GetWidgets(World);
	TArray<UWidgetComponent*> Components;
	if (World != nullptr)
	{
		for (AActor* Actor : World->GetActors())
		{
			TArray<UWidgetComponent*> Own;
			Actor->GetComponents(Own);
			for (UWidgetComponent* C : Own)
			{
				// Components that have no widget yet are left out, so there is a tree to print for
				// each one listed.
				if (C->GetWidgetIfMade() != nullptr)
				{
					Components.Add(C);
				}
			}
		}
	}
	if (Widgets.IsEmpty() && Components.IsEmpty())
	{
		Ar.Log(TEXT("No widgets in the viewport."));
		return;
	}
	for (UUserWidget* Widget : Widgets)
	{
		Ar.Log(FString::Printf(TEXT("Viewport z=%d:"), Widget->GetViewportZOrder()));
		DumpTree(Widget, Ar, 1);
	}
	for (UWidgetComponent* C : Components)
	{
		Ar.Log(FString::Printf(TEXT("Widget component %s.%s%s:"), *C->GetOwner()->GetName(), *C->GetName(), C->IsVisible() ? TEXT("") : TEXT(" (hidden)")));
		DumpTree(C->GetWidgetIfMade(), Ar, 1);
	}
}
