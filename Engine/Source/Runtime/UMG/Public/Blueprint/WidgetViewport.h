#pragma once

// The widgets on screen: those added to the viewport, per world, in drawing order (lower Z-order
// first, then the order they were added). The viewport's widgets tick at the world's widget step,
// also while paused. The console's DumpWidgets prints them, and the widgets of the world's
// widget components, as trees with their visibility and what they show.

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

class UUserWidget;
class UWidget;
class UWorld;

struct FWidgetViewport
{
	static void Add(UUserWidget* Widget, int32 ZOrder);
	static void Remove(UUserWidget* Widget);
	static bool Contains(const UUserWidget* Widget);
	// The live widgets in the world's viewport, in drawing order.
	static TArray<UUserWidget*> GetWidgets(const UWorld* World);

	// The tree under Widget, one widget a line: "Class Name [Visibility] description", each child
	// two spaces further in; user widgets show their own trees.
	static void DumpTree(const UWidget* Widget, FOutputDevice& Ar, int32 Indent = 0);
	// What DumpWidgets prints for the engine's current world.
	static void DumpWorld(const UWorld* World, FOutputDevice& Ar);
};
