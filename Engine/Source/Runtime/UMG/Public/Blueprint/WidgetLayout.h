#pragma once

// Layouts of user widget classes: the tree of widgets a class's objects are built with. Content
// gives them as widget blueprints:
//   {"Class": "WidgetBlueprint", "Parent": "EnemyHealthBarWidget",
//    "Properties": {"DelayRate": 4.0},
//    "Tree": {"Class": "Overlay", "Name": "Root", "Children": [
//        {"Class": "Image", "Name": "ProgressBar", "Properties": {"Brush": {"ResourceObject": "/Game/UI/M_Bar"}},
//         "Slot": {"Padding": {"Left": 4}}},
//        {"Class": "TextBlock", "Name": "HpText", "Properties": {"Text": "100"}}]}}
// A widget's "Properties" and its "Slot" (the settings of its slot in the parent panel) take
// values as any content does. A class without a "Tree" has its parent's layout.

#include "CoreMinimal.h"
#include "Content/JsonPropertyImport.h"

class UClass;
class UUserWidget;

namespace WidgetLayout
{
	struct FNode;

	// Builds the class's layout (the nearest one up its class chain) into the widget's tree.
	// Nothing happens for a class without one. False, with the place and reason, when a value
	// does not fit (content checks its layouts when it loads them, so this is rare).
	bool BuildInto(UUserWidget* Widget, Content::FJsonImportError& OutError);

	// Gives the class a layout from the JSON of a "Tree"; false with the reason when the tree is
	// not valid (unknown class or property, children under a widget that holds none...).
	bool SetLayout(UClass* UserWidgetClass, const Content::FJson& Tree, Content::FJsonImportError& OutError);
	bool HasLayout(const UClass* UserWidgetClass);
}
