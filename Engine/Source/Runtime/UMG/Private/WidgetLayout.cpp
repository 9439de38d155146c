/*
 * Turns the JSON of a widget blueprint into a user widget class and keeps the widget tree its
 * objects are built with. ParseNode checks the JSON and copies it into FNode trees, BuildNode
 * makes real widgets from such a tree, and the map behind Layouts() holds one tree per class.
 * MakeWidgetBlueprint and SetLayout fill that map at load, after a trial build has accepted the
 * values. BuildInto later finds the nearest layout up the class chain and builds it into a live
 * user widget. Errors travel as a JSON place and a message in FJsonImportError.
 */
#include "Blueprint/WidgetLayout.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Content/ContentLoader.h"
#include "UObject/BlueprintClass.h"
#include "UObject/Package.h"

#include <nlohmann/json.hpp>
#include <memory>
#include <unordered_map>

using Content::FJson;
using Content::FJsonImportError;

namespace WidgetLayout
{
	// One widget of a layout and the widgets under it.
	struct FNode
	{
		UClass* Class = nullptr;
		// Stays the none name when the JSON gives no "Name"; only given names are checked for
		// duplicates.
		FName Name;
		// Stays a JSON null, not an empty object, when the key is absent. BuildNode tests
		// is_object() to tell the two apart, and the same holds for Slot.
		FJson Properties;
		FJson Slot;
		// The node's path in the JSON, such as Tree.Children[1], kept so that an error found while
		// building can still name its place.
		FString Place;
		TArray<std::shared_ptr<FNode>> Children;
	};
}

namespace
{
	using WidgetLayout::FNode;

	// Layouts by class. Classes are never freed, so their addresses stay theirs.
	std::unordered_map<const UClass*, std::shared_ptr<const FNode>>& Layouts()
	{
		// A function-local static is made on first use, so the map is ready whatever the order in
		// which static objects are initialized.
		static std::unordered_map<const UClass*, std::shared_ptr<const FNode>> Map;
		return Map;
	}

	// The constant false lets parsing code fail in one return statement. Functions that return a
	// pointer call this and then return nullptr themselves.
	bool Fail(FJsonImportError& OutError, const FString& Place, const FString& Message)
	{
		OutError.Place = Place;
		OutError.Message = Message;
		return false;
	}

	FString JsonText(const FJson& Json)
	{
		// get<std::string>() throws for a JSON value that is not a string, so callers test
		// is_string() first.
		return FString(Json.get<std::string>().c_str());
	}

	// Fills Out from one widget's JSON and calls itself for the children. Names is shared by the
	// whole recursion, which makes a name unique across the layout and not just among siblings. On
	// false, Out may be partly filled and is to be dropped.
	bool ParseNode(const FJson& Json, const FString& Place, bool bHasParent, TArray<FName>& Names, FNode& Out, FJsonImportError& OutError)
	{
		if (!Json.is_object())
		{
			return Fail(OutError, Place, TEXT("expected a widget: {\"Class\": ..., \"Name\": ...}"));
		}
		Out.Place = Place;
		// Unknown keys are errors, so a misspelled "Propertis" on the root fails at Tree.Propertis
		// instead of being ignored.
		for (auto It = Json.begin(); It != Json.end(); ++It)
		{
			const FString Key(It.key().c_str());
			if (Key != TEXT("Class") && Key != TEXT("Name") && Key != TEXT("Properties") && Key != TEXT("Slot") && Key != TEXT("Children")
				&& !Content::IsCommentKey(Key))
			{
				return Fail(OutError, Place + TEXT(".") + Key, TEXT("unknown key of a widget"));
			}
		}
		// The contains() test has to come first: operator[] on a const JSON object requires the
		// key to exist.
		if (!Json.contains("Class") || !Json["Class"].is_string())
		{
			return Fail(OutError, Place + TEXT(".Class"), TEXT("expected the widget's class name"));
		}
		FString Error;
		Out.Class = Content::ResolveClass(JsonText(Json["Class"]), Error);
		if (Out.Class == nullptr)
		{
			return Fail(OutError, Place + TEXT(".Class"), Error);
		}
		// An abstract class is refused here because BuildNode has to make an object of exactly
		// this class.
		if (!Out.Class->IsChildOf(UWidget::StaticClass()) || Out.Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return Fail(OutError, Place + TEXT(".Class"), FString::Printf(TEXT("%s is not a widget that can be made"), *Out.Class->GetName()));
		}
		if (Json.contains("Name"))
		{
			if (!Json["Name"].is_string() || Json["Name"].get<std::string>().empty())
			{
				return Fail(OutError, Place + TEXT(".Name"), TEXT("expected a name"));
			}
			Out.Name = FName(*JsonText(Json["Name"]));
			if (Names.Contains(Out.Name))
			{
				return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("another widget of the layout is named %s"), *Out.Name.ToString()));
			}
			Names.Add(Out.Name);
		}
		// With both shapes checked here, BuildNode can take a value that is not an object to mean
		// that the key was absent.
		for (const char* Key : {"Properties", "Slot"})
		{
			if (Json.contains(Key) && !Json[Key].is_object())
			{
				return Fail(OutError, Place + TEXT(".") + FString(Key), TEXT("expected an object of property values"));
			}
		}
		if (Json.contains("Properties"))
		{
			Out.Properties = Json["Properties"];
		}
		if (Json.contains("Slot"))
		{
			// A slot is made by the parent panel when it takes the child, so the root has nothing
			// these values could be set on.
			if (!bHasParent)
			{
				return Fail(OutError, Place + TEXT(".Slot"), TEXT("the root widget has no slot"));
			}
			Out.Slot = Json["Slot"];
		}
		if (Json.contains("Children"))
		{
			const FJson& Children = Json["Children"];
			if (!Children.is_array())
			{
				return Fail(OutError, Place + TEXT(".Children"), TEXT("expected an array of widgets"));
			}
			// BuildNode casts the widget to a panel to pass it as the children's parent, and
			// relies on this check for that cast to succeed.
			if (!Out.Class->IsChildOf(UPanelWidget::StaticClass()))
			{
				return Fail(OutError, Place + TEXT(".Children"), FString::Printf(TEXT("a %s holds no children"), *Out.Class->GetName()));
			}
			// How many children a panel takes is a method of the object, not a flag of the class,
			// so the default object is asked. For a one-child panel, sizes 0 and 1 pass and 2
			// fails.
			const UPanelWidget* Panel = Cast<UPanelWidget>(Out.Class->GetDefaultObject());
			if (Panel && !Panel->CanHaveMultipleChildren() && Children.size() > 1)
			{
				return Fail(OutError, Place + TEXT(".Children"), FString::Printf(TEXT("a %s holds one child"), *Out.Class->GetName()));
			}
			for (size_t I = 0; I < Children.size(); ++I)
			{
				auto Child = std::make_shared<FNode>();
				// The second child of the root gets the place Tree.Children[1], and its own first
				// child Tree.Children[1].Children[0].
				if (!ParseNode(Children[I], FString::Printf(TEXT("%s.Children[%d]"), *Place, int32(I)), true, Names, *Child, OutError))
				{
					return false;
				}
				Out.Children.Add(Child);
			}
		}
		return true;
	}

	// Makes the node's widget (and those under it) in Tree, under Parent. User widgets inside are
	// initialized (their own layouts built) only when asked: the check made at load is not.
	UWidget* BuildNode(UWidgetTree* Tree, const FNode& Node, UPanelWidget* Parent, APlayerController* Owner, bool bInitializeUserWidgets,
		FJsonImportError& OutError)
	{
		// On failure nullptr is returned and the widgets made so far stay in Tree without being
		// its root, so the caller decides what becomes of the tree.
		UWidget* Widget = nullptr;
		if (bInitializeUserWidgets && Node.Class->IsChildOf(UUserWidget::StaticClass()))
		{
			Widget = UUserWidget::CreateWidgetInstance(Tree, Node.Class, Node.Name, Owner);
		}
		else
		{
			Widget = NewObject<UWidget>(Tree, Node.Class, Node.Name);
		}
		if (Widget == nullptr)
		{
			Fail(OutError, Node.Place, FString::Printf(TEXT("cannot make a %s"), *Node.Class->GetName()));
			return nullptr;
		}
		const Content::FJsonImportContext NoLevel;
		if (Node.Properties.is_object()
			&& !Content::ImportJsonProperties(Widget, Node.Properties, NoLevel, Node.Place + TEXT(".Properties"), OutError))
		{
			return nullptr;
		}
		if (Parent != nullptr)
		{
			// The slot exists only once the parent has taken the widget, so slot values are set
			// after AddChild, while the widget's own properties are already in place by then.
			UPanelSlot* Slot = Parent->AddChild(Widget);
			if (Slot == nullptr)
			{
				Fail(OutError, Node.Place, TEXT("the parent panel takes no more children"));
				return nullptr;
			}
			if (Node.Slot.is_object() && !Content::ImportJsonProperties(Slot, Node.Slot, NoLevel, Node.Place + TEXT(".Slot"), OutError))
			{
				return nullptr;
			}
		}
		for (const auto& Child : Node.Children)
		{
			if (BuildNode(Tree, *Child, Cast<UPanelWidget>(Widget), Owner, bInitializeUserWidgets, OutError) == nullptr)
			{
				return nullptr;
			}
		}
		return Widget;
	}

	std::shared_ptr<const FNode> FindLayout(const UClass* Class)
	{
		// The nearest class wins: a class with its own layout hides its parent's, and one without
		// uses the first found above it. A null class finds nothing.
		for (const UClass* C = Class; C != nullptr; C = C->GetSuperClass())
		{
			auto It = Layouts().find(C);
			if (It != Layouts().end())
			{
				return It->second;
			}
		}
		return nullptr;
	}

	// {"Class": "WidgetBlueprint", "Parent": ..., "Properties": {...}, "Tree": {...}}
	UObject* MakeWidgetBlueprint(UPackage* Package, FName Name, const FJson& Root, FJsonImportError& OutError)
	{
		// Checks that need only the JSON and the parent class come before CreateClass, so a
		// malformed document fails without a class being made.
		for (auto It = Root.begin(); It != Root.end(); ++It)
		{
			const FString Key(It.key().c_str());
			if (Key != TEXT("Class") && Key != TEXT("Parent") && Key != TEXT("Properties") && Key != TEXT("Tree") && !Content::IsCommentKey(Key))
			{
				Fail(OutError, Key, TEXT("unknown key of a widget blueprint"));
				return nullptr;
			}
		}
		if (!Root.contains("Parent") || !Root["Parent"].is_string())
		{
			Fail(OutError, TEXT("Parent"), TEXT("expected the parent class's name"));
			return nullptr;
		}
		FString Error;
		UClass* Parent = Content::ResolveClass(JsonText(Root["Parent"]), Error);
		if (Parent == nullptr)
		{
			Fail(OutError, TEXT("Parent"), Error);
			return nullptr;
		}
		if (!Parent->IsChildOf(UUserWidget::StaticClass()))
		{
			Fail(OutError, TEXT("Parent"), FString::Printf(TEXT("%s is not a user widget"), *Parent->GetName()));
			return nullptr;
		}
		if (Root.contains("Properties") && !Root["Properties"].is_object())
		{
			Fail(OutError, TEXT("Properties"), TEXT("expected an object of property values"));
			return nullptr;
		}
		UClass* Class = Blueprint::CreateClass(Parent, Package->GetName());
		if (Root.contains("Properties"))
		{
			// Copied out of Root because the construction step below captures it and can run long
			// after this call has returned.
			const FJson Properties = Root["Properties"];
			// Tried once on the default object so that a bad value fails the load.
			if (!Content::ImportJsonProperties(Class->GetDefaultObject(), Properties, Content::FJsonImportContext(), TEXT("Properties"), OutError))
			{
				return nullptr;
			}
			Blueprint::AddConstructionStep(Class, [Properties](UObject* Object) {
				// The step has nowhere to report to, so its error is dropped; the same values were
				// already accepted by the default object above.
				FJsonImportError StepError;
				Content::ImportJsonProperties(Object, Properties, Content::FJsonImportContext(), TEXT("Properties"), StepError);
			});
		}
		// Without a "Tree" no entry is stored for the class, and that is what makes FindLayout go
		// on to the parent's layout.
		if (Root.contains("Tree") && !WidgetLayout::SetLayout(Class, Root["Tree"], OutError))
		{
			return nullptr;
		}
		return Class;
	}

	// The bool exists only for its initializer, which registers the factory during static
	// initialization.
	const bool GWidgetBlueprintFactoryRegistered = [] {
		Content::RegisterAssetFactory(TEXT("WidgetBlueprint"), &MakeWidgetBlueprint);
		return true;
	}();
}

// The map is changed only after both the parse and the trial build succeed, so a rejected tree
// leaves any earlier layout of the class in force.
bool WidgetLayout::SetLayout(UClass* UserWidgetClass, const FJson& Tree, FJsonImportError& OutError)
{
	if (UserWidgetClass == nullptr)
	{
		return Fail(OutError, FString(), TEXT("no class"));
	}
	auto Node = std::make_shared<FNode>();
	TArray<FName> Names;
	if (!ParseNode(Tree, TEXT("Tree"), false, Names, *Node, OutError))
	{
		return false;
	}
	// A trial build, so that a property or slot value that does not fit fails now.
	UWidgetTree* Trial = NewObject<UWidgetTree>(GetTransientPackage());
	// No owning player and no initialization of inner user widgets: the trial tests only the
	// values written in this layout.
	const bool bBuilt = BuildNode(Trial, *Node, nullptr, nullptr, false, OutError) != nullptr;
	// Only the verdict is wanted, so the trial tree is given up whether or not the build
	// succeeded.
	Trial->MarkAsGarbage();
	if (!bBuilt)
	{
		return false;
	}
	Layouts()[UserWidgetClass] = Node;
	return true;
}

bool WidgetLayout::HasLayout(const UClass* UserWidgetClass)
{
	return FindLayout(UserWidgetClass) != nullptr;
}

// True also covers having nothing to do: a null widget, a class without a layout, or a widget that
// has no tree yet.
bool WidgetLayout::BuildInto(UUserWidget* Widget, FJsonImportError& OutError)
{
	// Holding the shared pointer keeps the nodes alive through the build, even if SetLayout
	// replaces the class's entry meanwhile. A null Widget gives a null Layout, so the test below
	// returns before Widget is dereferenced.
	const std::shared_ptr<const FNode> Layout = Widget ? FindLayout(Widget->GetClass()) : nullptr;
	if (Layout == nullptr || !Widget->WidgetTree)
	{
		return true;
	}
	UWidget* Root = BuildNode(Widget->WidgetTree, *Layout, nullptr, Widget->GetOwningPlayer(), true, OutError);
	// Assigned on failure too: the root is then null, and a half-built tree is not reachable
	// through it.
	Widget->WidgetTree->RootWidget = Root;
	return Root != nullptr;
}
