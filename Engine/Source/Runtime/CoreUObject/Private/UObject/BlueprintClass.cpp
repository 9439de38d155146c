/*
 * Builds classes at run time on top of existing ones and reads or writes object properties as
 * text. CreateClass comes first; OverrideFunction, ImplementInterface and AddPropertyOverride then
 * shape the class. Setting, getting and overriding a property share ResolvePropertyPath, which
 * turns a dotted path into a property and the memory holding it. Overrides are kept on the class
 * as construction steps that set the value again from its text. Behaviours are script bodies in
 * one shared registry, looked up by name.
 */
#include "UObject/BlueprintClass.h"
#include "Misc/LexParse.h"
#include "UObject/Package.h"
#include "UObject/PropertyTypes.h"

#include <cmath>
#include <limits>

UClass* Blueprint::CreateClass(UClass* Parent, const FString& AssetPath)
{
	if (Parent == nullptr)
	{
		return nullptr;
	}
	FString PackageName, ObjectName;
	SplitObjectPath(AssetPath, PackageName, ObjectName);
	// The suffix is added once: Hero becomes Hero_C, while Hero_C stays as it is.
	if (!ObjectName.EndsWith(TEXT("_C")))
	{
		ObjectName += TEXT("_C");
	}
	UPackage* Package = CreatePackage(*PackageName);
	UClass* Class = new UClass();
	Class->Internal_Register(UClass::StaticClass(), Package, FName(*ObjectName), RF_Public | RF_MarkAsRootSet);
	Class->SetSuperStruct(Parent);
	Class->SetStructureSize(Parent->GetStructureSize(), Parent->GetMinAlignment());
	// The native and abstract marks describe the parent alone, so they are cleared here; its other
	// flags carry over.
	Class->ClassFlags = EClassFlags((uint32(Parent->ClassFlags) & ~uint32(CLASS_Native | CLASS_Abstract)) | uint32(CLASS_Blueprint));
	Class->ClassConfigName = Parent->ClassConfigName;
	return Class;
}

UFunction* Blueprint::OverrideFunction(UClass* Class, FName FunctionName, UFunction::FScriptFunc Body)
{
	if (Class == nullptr)
	{
		return nullptr;
	}
	// The search starts at the superclass, so an earlier override on Class itself is not mistaken
	// for the parent.
	UFunction* Parent = Class->GetSuperClass() ? Class->GetSuperClass()->FindFunctionByName(FunctionName) : nullptr;
	UFunction* F = nullptr;
	// A second override of the same name swaps the body of the existing function instead of adding
	// another.
	if (UFunction* const* Existing = Class->GetOwnFunctions().Find(FunctionName))
	{
		F = *Existing;
	}
	else
	{
		F = new UFunction();
		F->Internal_Register(UFunction::StaticClass(), Class, FunctionName, RF_Public | RF_MarkAsRootSet);
		Class->AddFunction(F);
	}
	if (Parent != nullptr)
	{
		// Same parameters as the function it replaces.
		F->SetSuperStruct(Parent);
		F->FunctionFlags = EFunctionFlags(uint32(Parent->FunctionFlags) & ~uint32(FUNC_Native));
		F->SetStructureSize(Parent->ParmsSize(), Parent->GetMinAlignment());
		F->InitParms = Parent->InitParms;
		F->DestroyParms = Parent->DestroyParms;
	}
	else
	{
		F->FunctionFlags = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable | FUNC_Public;
	}
	F->ScriptFunc = MoveTemp(Body);
	return F;
}

void Blueprint::ImplementInterface(UClass* Class, UClass* Interface)
{
	if (Class == nullptr || Interface == nullptr || Class->ImplementsInterface(Interface))
	{
		return;
	}
	FImplementedInterface I;
	I.Class = Interface;
	Class->Interfaces.Add(I);
}

namespace
{
	TMap<FName, UFunction::FScriptFunc>& Behaviours()
	{
		// Built on first use, so registrations from static initialisers work in whatever order
		// they run.
		static TMap<FName, UFunction::FScriptFunc> Registry;
		return Registry;
	}
}

void Blueprint::RegisterBehaviour(FName Name, UFunction::FScriptFunc Body)
{
	Behaviours().Add(Name, MoveTemp(Body));
}

const UFunction::FScriptFunc* Blueprint::FindBehaviour(FName Name)
{
	return Behaviours().Find(Name);
}

void Blueprint::AddConstructionStep(UClass* Class, TFunction<void(UObject*)> Step)
{
	if (Class != nullptr)
	{
		Class->ConstructionSteps.Add(MoveTemp(Step));
	}
}

// Walks the path one part at a time, keeping Struct as the type to search and Container as the
// memory its properties sit in. For Mesh.RelativeLocation.X it steps into the Mesh object, then
// into the struct inside it, and returns X with the address of that struct, not of X. OutProperty
// and OutContainer are written only on success.
bool Blueprint::ResolvePropertyPath(UObject* Object, const FString& Path, FProperty*& OutProperty, void*& OutContainer, FString* OutError)
{
	TArray<FString> Parts;
	Path.ParseIntoArray(Parts, TEXT("."), true);
	if (Object == nullptr || Parts.IsEmpty())
	{
		if (OutError) { *OutError = TEXT("empty property path"); }
		return false;
	}
	const UStruct* Struct = Object->GetClass();
	void* Container = Object;
	for (int32 I = 0; I < Parts.Num(); ++I)
	{
		const bool bLast = I == Parts.Num() - 1;
		FProperty* P = Struct->FindPropertyByName(FName(*Parts[I]));
		// Only a first part with more after it may name a subobject, and a property of that name
		// wins.
		if (P == nullptr && I == 0 && !bLast)
		{
			// A subobject by name: "Mesh.RelativeLocation".
			if (UObject* Sub = StaticFindObjectFast(nullptr, Object, FName(*Parts[I])))
			{
				Struct = Sub->GetClass();
				Container = Sub;
				continue;
			}
		}
		if (P == nullptr)
		{
			if (OutError) { *OutError = FString::Printf(TEXT("%s has no property '%s'"), *Struct->GetName(), *Parts[I]); }
			return false;
		}
		if (bLast)
		{
			OutProperty = P;
			OutContainer = Container;
			return true;
		}
		void* Value = P->ContainerPtrToValuePtr(Container);
		if (auto* StructProp = dynamic_cast<FStructPropertyBase*>(P))
		{
			Struct = StructProp->GetStruct();
			// A struct lies inside its owner, so its value address is the next container; an
			// object property is instead followed to the object it points at.
			Container = Value;
		}
		else if (auto* ObjProp = dynamic_cast<FObjectPropertyBase*>(P))
		{
			UObject* Inner = ObjProp->GetObjectValue(Value);
			if (Inner == nullptr)
			{
				if (OutError) { *OutError = FString::Printf(TEXT("'%s' is None"), *Parts[I]); }
				return false;
			}
			Struct = Inner->GetClass();
			Container = Inner;
		}
		else
		{
			if (OutError) { *OutError = FString::Printf(TEXT("'%s' has no members"), *Parts[I]); }
			return false;
		}
	}
	return false;
}

bool Blueprint::SetPropertyByText(UObject* Object, const FString& Path, const FString& ValueText, FString* OutError)
{
	FProperty* P = nullptr;
	void* Container = nullptr;
	if (!ResolvePropertyPath(Object, Path, P, Container, OutError))
	{
		return false;
	}
	const FNumericProperty* Numeric = dynamic_cast<const FNumericProperty*>(P);
	if (Numeric == nullptr || (!P->HasMetaData(TEXT("ClampMin")) && !P->HasMetaData(TEXT("ClampMax"))))
	{
		return P->ImportText_InContainer(*ValueText, Container, OutError);
	}
	// A number with declared bounds takes only values inside them.
	const FString Before = P->ExportText_InContainer(Container);
	if (!P->ImportText_InContainer(*ValueText, Container, OutError))
	{
		return false;
	}
	// The stored number is read back, so the bounds judge what the property really holds after
	// parsing and rounding.
	const double Value = Numeric->GetFloatingPointValue(P->ContainerPtrToValuePtr(Container));
	// A bound is compared as the property holds numbers: a float set to its own ClampMin of
	// 0.0001 holds a value just under the double 0.0001, and is still at the bound.
	const auto ReadBound = [P](const TCHAR* Key, double& OutBound)
	{
		// A missing or unreadable bound counts as no bound.
		if (!P->HasMetaData(Key) || !LexParse::Double(P->GetMetaData(Key), OutBound))
		{
			return false;
		}
		if (P->GetKind() == EPropertyKind::Float && std::abs(OutBound) <= double(std::numeric_limits<float>::max()))
		{
			OutBound = double(static_cast<float>(OutBound));
		}
		return true;
	};
	double Bound = 0.0;
	const bool bBelow = ReadBound(TEXT("ClampMin"), Bound) && Value < Bound;
	const bool bAbove = !bBelow && ReadBound(TEXT("ClampMax"), Bound) && Value > Bound;
	if (bBelow || bAbove)
	{
		// The import has already changed the property, so the old value is put back from its text.
		// With ClampMax 100, setting 150 ends here, while 100 itself passes.
		P->ImportText_InContainer(*Before, Container, nullptr);
		if (OutError)
		{
			*OutError = FString::Printf(TEXT("%s must be %s %s"), *P->GetName(), bBelow ? TEXT("at least") : TEXT("at most"),
				*P->GetMetaData(bBelow ? TEXT("ClampMin") : TEXT("ClampMax")));
		}
		return false;
	}
	return true;
}

bool Blueprint::GetPropertyAsText(UObject* Object, const FString& Path, FString& OutText, FString* OutError)
{
	FProperty* P = nullptr;
	void* Container = nullptr;
	if (!ResolvePropertyPath(Object, Path, P, Container, OutError))
	{
		return false;
	}
	OutText = P->ExportText_InContainer(Container);
	return true;
}

bool Blueprint::AddPropertyOverride(UClass* Class, const FString& PropertyPath, const FString& ValueText, FString* OutError)
{
	if (Class == nullptr)
	{
		return false;
	}
	// Check the override against the class default object once, so a bad path or value is an
	// error here rather than a silent miss on every new object.
	UObject* Probe = Class->GetDefaultObject();
	if (Probe != nullptr)
	{
		// A passing check also leaves the value on the default object.
		if (!SetPropertyByText(Probe, PropertyPath, ValueText, OutError))
		{
			return false;
		}
	}
	// The lambda owns copies of both strings and resolves the path afresh for each object, since
	// the container address differs between objects.
	AddConstructionStep(Class, [PropertyPath, ValueText](UObject* Object) { SetPropertyByText(Object, PropertyPath, ValueText); });
	return true;
}
