/*
 * Checks the reflection layer from outside: types found by name, properties written and read as
 * text, functions called through parameter blocks, interfaces, text commands and soft pointers.
 * Calls made by name or through a generated event share one convention, a raw block of memory
 * holding the parameters followed by the return value, and the override lambdas must read and
 * write it with exactly that layout. Classes made at run time show that such overrides win over
 * native bodies without changing the parent class.
 */
#include "TestObjects.h"
#include "TestWorld.h"
#include "UObject/BlueprintClass.h"
#include "UObject/Package.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

TEST(Reflection, TypesRegisterWithoutTheirPrefixInTheirPackage)
{
	EXPECT_EQ(FindClassByName(TEXT("/Script/Engine.Actor")), AActor::StaticClass());
	EXPECT_EQ(FindClassByName(TEXT("AActor")), nullptr);
	EXPECT_EQ(UTestValued::StaticClass()->GetName(), FString(TEXT("TestValued")));
	EXPECT_NE(FindStructByName(TEXT("/Script/VarnockTestTypes.TestPoint")), nullptr);
	UEnum* Mood = FindEnumByName(TEXT("ETestMood"));
	ASSERT_NE(Mood, nullptr);
	// Lookup by value returns the name qualified with its enum, while lookup by name also accepts
	// the short form.
	EXPECT_EQ(Mood->GetNameByValue(5), FName(TEXT("ETestMood::Angry")));
	EXPECT_EQ(Mood->GetValueByName(FName(TEXT("Angry"))), 5);
	EXPECT_NE(StaticFindObject(nullptr, nullptr, TEXT("/Script/VarnockTestTypes.TestIntSignature__DelegateSignature")), nullptr);
	UPackage* Package = FindPackage(TEXT("/Script/VarnockTestTypes"));
	ASSERT_NE(Package, nullptr);
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
}

TEST(Reflection, PropertiesExportAndImportTheirValuesAsText)
{
	UTestObject* Object = NewObject<UTestObject>();
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Text;
		const TCHAR* Expected;
	};
	// Text goes in and Expected comes out, and they differ where export has one fixed form: true
	// becomes True, whole vector components gain a decimal, and bare string keys gain quotes.
	const FCase Cases[] = {
		{TEXT("Count"), TEXT("42"), TEXT("42")},
		{TEXT("Speed"), TEXT("2.5"), TEXT("2.5")},
		{TEXT("Label"), TEXT("\"two words\""), TEXT("\"two words\"")},
		{TEXT("Tag"), TEXT("Hero"), TEXT("Hero")},
		{TEXT("Mood"), TEXT("Angry"), TEXT("Angry")},
		{TEXT("bFlag"), TEXT("true"), TEXT("True")},
		{TEXT("Where"), TEXT("(X=1,Y=2,Z=3)"), TEXT("(X=1.0,Y=2.0,Z=3.0)")},
		{TEXT("Point.X"), TEXT("9"), TEXT("9")},
		{TEXT("Scores"), TEXT("((a,1),(b,2))"), TEXT("((\"a\",1),(\"b\",2))")},
		{TEXT("ActorClass"), TEXT("/Script/Engine.PlayerStart"), TEXT("/Script/Engine.PlayerStart")},
	};
	for (const FCase& C : Cases)
	{
		FString Error;
		ASSERT_TRUE(Blueprint::SetPropertyByText(Object, C.Path, C.Text, &Error)) << C.Path << ": " << *Error;
		FString Out;
		ASSERT_TRUE(Blueprint::GetPropertyAsText(Object, C.Path, Out));
		EXPECT_STREQ(*Out, C.Expected) << C.Path;
	}
	EXPECT_TRUE(Object->bFlag);
	EXPECT_EQ(Object->Point.X, 9);
	EXPECT_EQ(Object->Scores.FindRef(TEXT("B")), 2) << "string keys ignore case";
	Object->MarkAsGarbage();
}

TEST(Reflection, BadTextLeavesTheValueAsItWas)
{
	UTestObject* Object = NewObject<UTestObject>();
	// Count and Small start away from zero so that a failed import which still wrote or reset the
	// value would show.
	Object->Count = 3;
	Object->Small = 7;
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Text;
	};
	// The cases fail for different reasons: text that is no number, a fraction for an integer,
	// numbers Small refuses, an unknown enum name, a class that exists but is not an actor, and a
	// property that does not exist.
	const FCase Cases[] = {
		{TEXT("Count"), TEXT("abc")},
		{TEXT("Count"), TEXT("2.5")},
		{TEXT("Small"), TEXT("300")},
		{TEXT("Small"), TEXT("-1")},
		{TEXT("Mood"), TEXT("Sleepy")},
		{TEXT("ActorClass"), TEXT("/Script/VarnockTestTypes.TestObject")},
		{TEXT("Nothing"), TEXT("1")},
	};
	for (const FCase& C : Cases)
	{
		// Error is new for each case, so every failure has to supply its own message.
		FString Error;
		EXPECT_FALSE(Blueprint::SetPropertyByText(Object, C.Path, C.Text, &Error)) << C.Path << " = " << C.Text;
		EXPECT_FALSE(Error.IsEmpty());
	}
	EXPECT_EQ(Object->Count, 3);
	EXPECT_EQ(Object->Small, 7);
	EXPECT_EQ(Object->ActorClass.Get(), nullptr);
	Object->MarkAsGarbage();
}

TEST(Reflection, ProcessEventRunsTheNativeBodyThroughAParameterBlock)
{
	UTestObject* Object = NewObject<UTestObject>();
	UFunction* Add = Object->FindFunction(FName(TEXT("Add")));
	ASSERT_NE(Add, nullptr);
	// The parameter list holds only the two inputs; the return value is a property of its own,
	// fetched separately.
	const TArray<FProperty*> Params = Add->GetParameters();
	ASSERT_EQ(Params.Num(), 2);
	EXPECT_EQ(Params[0]->GetFName(), FName(TEXT("A")));
	ASSERT_NE(Add->GetReturnProperty(), nullptr);
	EXPECT_EQ(Add->GetReturnProperty()->GetFName(), FName(TEXT("ReturnValue")));
	// The block has room for both inputs and the result, each reached through its property's
	// offset. It must be given back with FreeParms, and only after the result, 40 + 2 = 42, has
	// been read.
	void* Parms = Add->AllocateParms();
	*Params[0]->ContainerPtrToValuePtr<int32>(Parms) = 40;
	*Params[1]->ContainerPtrToValuePtr<int32>(Parms) = 2;
	Object->ProcessEvent(Add, Parms);
	EXPECT_EQ(*Add->GetReturnProperty()->ContainerPtrToValuePtr<int32>(Parms), 42);
	Add->FreeParms(Parms);

	// A native event runs its _Implementation; an implementable event without a body does nothing.
	EXPECT_EQ(Object->Compute(4), 5);
	Object->OnPoked(1.0f);
	Object->MarkAsGarbage();
}

TEST(Reflection, ABlueprintOverrideIsFoundBeforeTheNativeEvent)
{
	UClass* BP = Blueprint::CreateClass(UTestObject::StaticClass(), TEXT("/Temp/BP_Override"));
	ASSERT_NE(BP, nullptr);
	EXPECT_EQ(BP->GetName(), FString(TEXT("BP_Override_C")));
	float Poked = 0.0f;
	Blueprint::OverrideFunction(BP, FName(TEXT("Compute")), [](UObject*, void* Parms) {
		// Same parameter block as the native event: In, then ReturnValue.
		struct FParms { int32 In; int32 ReturnValue; };
		// The cast is unchecked, so FParms must match the event's parameters in type and order.
		// With In = 4 the override returns 40, where the native body returns 5.
		FParms* P = static_cast<FParms*>(Parms);
		P->ReturnValue = P->In * 10;
	});
	// The block of a one-parameter event is just that float. Poked is captured by reference and
	// must outlive every call to the event.
	Blueprint::OverrideFunction(BP, FName(TEXT("OnPoked")), [&Poked](UObject*, void* Parms) { Poked = *static_cast<float*>(Parms); });
	// The override is set before the object is made, and the new object takes its 12 from the
	// class default, which is checked as well.
	ASSERT_TRUE(Blueprint::AddPropertyOverride(BP, TEXT("Count"), TEXT("12")));

	UTestObject* Object = NewObject<UTestObject>(GetTransientPackage(), BP);
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Object->GetClass(), BP);
	EXPECT_EQ(Object->Count, 12);
	EXPECT_EQ(BP->GetDefaultObject<UTestObject>()->Count, 12);
	// The outer tells which class supplied the function: BP here, so the search stopped before
	// reaching the parent's version.
	EXPECT_EQ(Object->FindFunction(FName(TEXT("Compute")))->GetOuter(), BP);
	EXPECT_EQ(Object->Compute(4), 40);
	Object->OnPoked(2.5f);
	EXPECT_EQ(Poked, 2.5f);
	// The parent class is untouched.
	UTestObject* Plain = NewObject<UTestObject>();
	EXPECT_EQ(Plain->Compute(4), 5);
	Object->MarkAsGarbage();
	Plain->MarkAsGarbage();
}

TEST(Reflection, InterfaceEventsReachNativeAndBlueprintOnlyImplementers)
{
	FTestWorld World;
	ATestActor* Native = World.Place<ATestActor>();
	Native->Value = 11;
	EXPECT_EQ(ITestValued::Execute_GetValue(Native), 11);
	EXPECT_NE(Native->GetNativeInterfaceAddress(UTestValued::StaticClass()), nullptr);
	EXPECT_NE(Cast<ITestValued>(Native), nullptr);

	UClass* BP = Blueprint::CreateClass(AActor::StaticClass(), TEXT("/Temp/BP_Valued"));
	Blueprint::ImplementInterface(BP, UTestValued::StaticClass());
	// GetValue takes no inputs, so the return value lies at the very start of the block.
	Blueprint::OverrideFunction(BP, FName(TEXT("GetValue")), [](UObject*, void* Parms) { *static_cast<int32*>(Parms) = 99; });
	AActor* BlueprintOnly = World.Place<AActor>(BP);
	ASSERT_NE(BlueprintOnly, nullptr);
	EXPECT_TRUE(BP->ImplementsInterface(UTestValued::StaticClass()));
	EXPECT_EQ(ITestValued::Execute_GetValue(BlueprintOnly), 99);
	// An interface implemented only on the blueprint class has no C++ part in the object. The
	// address and the cast are therefore null, and Execute_GetValue is the way to call it.
	EXPECT_EQ(BlueprintOnly->GetInterfaceAddress(UTestValued::StaticClass()), nullptr);
	EXPECT_EQ(Cast<ITestValued>(BlueprintOnly), nullptr);

	// An actor without the interface is still accepted by Execute_GetValue, which answers with 0.
	AActor* Neither = World.Place<AActor>();
	EXPECT_EQ(ITestValued::Execute_GetValue(Neither), 0);
}

TEST(Reflection, ExecFunctionsRunFromTextUnlessTheyAreNotExec)
{
	UTestObject* Object = NewObject<UTestObject>();
	FStringOutputDevice Out;
	EXPECT_TRUE(Object->CallFunctionByNameWithArguments(TEXT("SetCount 50"), Out, nullptr));
	EXPECT_EQ(Object->Count, 50);
	// HandleInt is not an exec function, so the plain call refuses it. The extra true argument two
	// lines down lifts that restriction.
	EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("HandleInt 3"), Out, nullptr));
	EXPECT_TRUE(Object->Received.IsEmpty());
	EXPECT_TRUE(Object->CallFunctionByNameWithArguments(TEXT("HandleInt 3"), Out, nullptr, true));
	ASSERT_EQ(Object->Received.Num(), 1);
	// The result says that the command was recognised, not that it ran: it is true although "nope"
	// kept SetCount from being called.
	EXPECT_TRUE(Object->CallFunctionByNameWithArguments(TEXT("SetCount nope"), Out, nullptr));
	EXPECT_EQ(Object->Count, 50) << "a bad argument does not call the function";
	EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("NoSuchFunction"), Out, nullptr, true));
	Object->MarkAsGarbage();
}

TEST(Reflection, SoftPointersAnswerFromMemoryAndLoadOnlyWhenAsked)
{
	int32 Loads = 0;
	const int32 LoaderId = FAssetLoaders::Add([&Loads](const FString& Package, const FString& Name, FString& Error) -> UObject* {
		// Returning null passes on packages this loader does not serve, which is why the Missing
		// pointer further down stays empty.
		if (Package != TEXT("/Temp/SoftAsset"))
		{
			return nullptr;
		}
		++Loads;
		UTestObject* Made = NewObject<UTestObject>(CreatePackage(*Package), UTestObject::StaticClass(), FName(*Name));
		// Only raw and soft pointers refer to the new asset, so the root keeps it alive until the
		// test lets go of it.
		Made->AddToRoot();
		return Made;
	});
	TSoftObjectPtr<UTestObject> Soft(FSoftObjectPath(TEXT("/Temp/SoftAsset.SoftAsset")));
	EXPECT_EQ(Soft.GetAssetName(), FString(TEXT("SoftAsset")));
	EXPECT_EQ(Soft.Get(), nullptr);
	EXPECT_EQ(Loads, 0);
	UTestObject* Loaded = Soft.LoadSynchronous();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loads, 1);
	EXPECT_EQ(Soft.Get(), Loaded);
	// The object is already in memory, so the loader is not asked again and Loads stays at 1.
	EXPECT_EQ(Soft.LoadSynchronous(), Loaded);
	EXPECT_EQ(Loads, 1);
	// The path leads to an object that exists but is no AActor, so the typed pointer yields null.
	TSoftObjectPtr<AActor> WrongType(FSoftObjectPath(TEXT("/Temp/SoftAsset.SoftAsset")));
	EXPECT_EQ(WrongType.LoadSynchronous(), nullptr);
	TSoftObjectPtr<UTestObject> Missing(FSoftObjectPath(TEXT("/Temp/Nowhere.Nowhere")));
	EXPECT_EQ(Missing.LoadSynchronous(), nullptr);
	// The loader holds a reference to the local Loads and must be removed before the test returns.
	FAssetLoaders::Remove(LoaderId);
	// A rooted object survives collection even when marked, so the root has to go for the mark to
	// take effect.
	Loaded->RemoveFromRoot();
	Loaded->MarkAsGarbage();
}
