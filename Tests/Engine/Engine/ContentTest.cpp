/*
 * Runs the JSON content pipeline from file to live object: levels, blueprint classes and assets
 * are loaded from a content directory, JSON values are imported into reflected properties, and bad
 * input must come back as text naming the file and the place. The tests share process-wide state,
 * namely the content directory and the objects already in memory, so the fixture sets the
 * directory before and after each test. Since a loaded asset is found again in memory, checks that
 * something is not yet loaded use assets that no other test here names. Failure cases are tables
 * driven through one loop, which compares a place and a fragment of the message.
 */
#include "Camera/CameraActor.h"
#include "Content/ContentLoader.h"
#include "Content/JsonPropertyImport.h"
#include "Components/SceneComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerStart.h"
#include "TestObjects.h"
#include "TestWorld.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyFactory.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

namespace
{
	// Joins the path without checking that anything is there, so the cases for missing files can
	// use it too.
	FString TestContent(const FString& Relative)
	{
		return FString(VARNOCK_TEST_CONTENT_DIR) / Relative;
	}

	// Compares files, not spellings: both paths are made absolute, with dots and symbolic links
	// resolved, before they are compared. The weak form also takes a path whose last parts do not
	// exist, so a wrong answer shows up as a mismatch instead of an exception.
	bool SameFile(const FString& A, const FString& B)
	{
		namespace fs = std::filesystem;
		return fs::weakly_canonical(fs::path(A.ToStdString())) == fs::weakly_canonical(fs::path(B.ToStdString()));
	}

	class ContentTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Set again for each test, because several of them point the directory elsewhere and
			// each must be able to run alone or in any order.
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
			// Called before each test, so in a full run the registration is repeated many times in
			// one process and has to tolerate that.
			Content::RegisterContentLoader();
		}
		void TearDown() override
		{
			// A failed ASSERT returns from the test body at once, skipping its remaining lines.
			// The directory is put back here because teardown still runs then.
			Content::SetContentDir(FString(VARNOCK_TEST_CONTENT_DIR));
		}
	};

	// Applies a "Properties" object written as JSON text to Object.
	bool Apply(UObject* Object, const char* Json, Content::FJsonImportError& Error)
	{
		// The empty place prefix makes reported places start at the property itself, as in "Count"
		// or "Refs[1]". The default context has no level behind it, so a reference to an actor by
		// name is refused. The text is parsed before the import starts, so it must be well-formed
		// JSON: Error describes only what the import refuses.
		return Content::ImportJsonProperties(Object, Content::FJson::parse(Json), Content::FJsonImportContext(), FString(), Error);
	}
}

// ---------------------------------------------------------------------------------------------
// Levels

TEST_F(ContentTest, LevelPlacesActorsThatReferToEachOther)
{
	FTestWorld World(TEXT("/Game/ContentTest/Levels/Linked"));
	UClass* GameMode = nullptr;
	FString Error;
	// Everything below reads what the load filled in, so a failure stops the test here and prints
	// the loader's own message.
	ASSERT_TRUE(Content::LoadLevel(World.Get(), TestContent(TEXT("ContentTest/Levels/Linked.json")), GameMode, Error)) << Error;
	EXPECT_EQ(GameMode, AGameModeBase::StaticClass());
	EXPECT_EQ(World->KillZ, -500.0f);

	const TArray<AActor*> Actors = World->GetActors();
	// Later lines index this array up to 3, so a wrong count has to end the test before they run.
	ASSERT_EQ(Actors.Num(), 4);
	EXPECT_EQ(Actors[0]->GetName(), TEXT("Alpha")) << "actors are spawned in file order";
	EXPECT_EQ(Actors[2]->GetName(), TEXT("Start"));

	ATestActor* Alpha = Cast<ATestActor>(World->FindActorByName(FName(TEXT("Alpha"))));
	ATestActor* Beta = Cast<ATestActor>(World->FindActorByName(FName(TEXT("Beta"))));
	ASSERT_NE(Alpha, nullptr);
	ASSERT_NE(Beta, nullptr);
	// Alpha comes before Beta in the file and each names the other. A single pass that spawned and
	// filled one actor at a time would find no Beta while filling Alpha, so the actors must exist
	// before their references are resolved.
	EXPECT_EQ(Alpha->Other.Get(), Beta) << "a reference to an actor listed later";
	EXPECT_EQ(Beta->Other.Get(), Alpha);
	EXPECT_EQ(Alpha->Value, 1);
	EXPECT_EQ(Alpha->GetActorLocation(), FVector(100, 0, 0));
	EXPECT_EQ(Beta->GetActorLocation(), FVector(200, 0, 0)) << "a location may be written as an object";
	EXPECT_FALSE(Alpha->HasActorBegunPlay()) << "placing a level is not playing it";

	APlayerStart* Start = Cast<APlayerStart>(Actors[2]);
	ASSERT_NE(Start, nullptr);
	// The transform, the tags and the class's own property are checked on one actor to show that
	// the separate ways of writing them in the file do not overwrite each other.
	EXPECT_EQ(Start->GetActorLocation(), FVector(10, 20, 30));
	EXPECT_EQ(Start->GetActorRotation(), FRotator(0, 90, 0));
	EXPECT_EQ(Start->GetActorScale3D(), FVector(2, 2, 2)) << "Root names the root component";
	EXPECT_EQ(Start->Tags, (TArray<FName>{FName(TEXT("Start")), FName(TEXT("Spawn"))}));
	EXPECT_EQ(Start->PlayerStartTag, FName(TEXT("P1")));
	EXPECT_EQ(Actors[3]->GetActorScale3D(), FVector(3, 3, 3));
	EXPECT_EQ(Actors[3]->GetActorLocation(), FVector(5, 6, 7));
	// Bounds are derived from the transform. Writing the location through reflection does not by
	// itself recompute them, so an origin left at zero here would mean the loader had skipped the
	// update that follows the import.
	EXPECT_EQ(Actors[3]->GetRootComponent()->Bounds.Origin, FVector(5, 6, 7)) << "what follows from a transform set as a property is brought up to date";
}

TEST_F(ContentTest, ResolveMapAcceptsPackagePathsRelativePathsAndFiles)
{
	namespace fs = std::filesystem;
	// Lies outside the content directory on purpose, to cover a map given as a plain file that no
	// package path leads to.
	const fs::path Outside = fs::temp_directory_path() / "VarnockContentTestOutside.json";
	// The temporary stream is destroyed at the end of this statement, which flushes and closes the
	// file before ResolveMap looks for it.
	std::ofstream(Outside) << R"({ "Class": "World" })";
	const FString Linked = TestContent(TEXT("ContentTest/Levels/Linked.json"));

	struct FCase
	{
		FString Argument;
		FString Package;
		FString File;
	};
	// Different spellings must give one package name. An object suffix such as ".Linked" is
	// dropped, and a relative path is taken from the content root. A bare name is found under
	// Maps, so ContentTestMap becomes /Game/Maps/ContentTestMap. A file inside the content
	// directory keeps its folders in the package name, while one outside keeps only its stem,
	// directly under /Game.
	const FCase Cases[] = {
		{TEXT("/Game/ContentTest/Levels/Linked"), TEXT("/Game/ContentTest/Levels/Linked"), Linked},
		{TEXT("/Game/ContentTest/Levels/Linked.Linked"), TEXT("/Game/ContentTest/Levels/Linked"), Linked},
		{TEXT("ContentTest/Levels/Linked"), TEXT("/Game/ContentTest/Levels/Linked"), Linked},
		{Linked, TEXT("/Game/ContentTest/Levels/Linked"), Linked},
		{TEXT("ContentTestMap"), TEXT("/Game/Maps/ContentTestMap"), TestContent(TEXT("Maps/ContentTestMap.json"))},
		{FString(Outside.string()), TEXT("/Game/VarnockContentTestOutside"), FString(Outside.string())},
	};
	for (const FCase& Case : Cases)
	{
		// Fresh strings for each case, so a value left by the previous one cannot satisfy the
		// checks.
		FString Package, File, Error;
		ASSERT_TRUE(Content::ResolveMap(Case.Argument, Package, File, Error)) << Case.Argument << ": " << Error;
		EXPECT_EQ(Package, Case.Package) << Case.Argument;
		EXPECT_TRUE(SameFile(File, Case.File)) << Case.Argument << " -> " << File;
	}
	// Removed only after the loop, since the last case needs the file on disk.
	fs::remove(Outside);

	// A path under /Script names a native class and not a map, so it must fail like a name with no
	// file behind it. Each refusal also has to explain itself.
	for (const TCHAR* Missing : {TEXT("/Game/ContentTest/Levels/Nowhere"), TEXT("Nowhere.json"), TEXT("/Script/Engine.World"), TEXT("")})
	{
		FString Package, File, Error;
		EXPECT_FALSE(Content::ResolveMap(FString(Missing), Package, File, Error)) << Missing;
		EXPECT_FALSE(Error.IsEmpty()) << Missing;
	}
}

TEST_F(ContentTest, ProjectContentNamesADefaultMapThatLoads)
{
	// Has to come before the config is asked for, because the config is taken from whichever
	// content directory is current.
	Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
	// Held by reference, so its last use below comes before the directory is set again.
	const Content::FProjectConfig& Config = Content::GetProjectConfig();
	ASSERT_TRUE(Config.bLoaded) << Config.Error;
	// The game starts at its front door, the menu level, with its own game mode.
	EXPECT_EQ(Config.DefaultMap, TEXT("/Game/Maps/MainMenu"));
	EXPECT_NE(FindClassByName(Config.GameMode), nullptr) << Config.GameMode;

	FString Package, File, Error;
	// The default map goes through the same resolver as a map named by hand, and the package it
	// yields names the world that the level is loaded into.
	ASSERT_TRUE(Content::ResolveMap(Config.DefaultMap, Package, File, Error)) << Error;
	FTestWorld World(Package);
	Content::SetContentDir(FString(VARNOCK_PROJECT_DIR) / TEXT("Content")); // the first world makes the engine, which picks the test content
	UClass* GameMode = nullptr;
	ASSERT_TRUE(Content::LoadLevel(World.Get(), File, GameMode, Error)) << Error;
	ASSERT_NE(GameMode, nullptr);
	// Accepts the menu game mode or a class derived from it, so a blueprint child in the content
	// passes as well.
	EXPECT_TRUE(GameMode->IsChildOf(FindClassByName(TEXT("MenuGameMode")))) << GameMode->GetName();
	EXPECT_EQ(World->GetActorsOfClass<ACameraActor>().Num(), 5);

	// Once the directory changes, the config must follow it. A copy kept from the project
	// directory would still say it was loaded.
	Content::SetContentDir(TEXT("/nonexistent/varnock/content"));
	EXPECT_FALSE(Content::GetProjectConfig().bLoaded);
	EXPECT_TRUE(Content::GetProjectConfig().Error.Contains(TEXT("Config.json")));
}

TEST_F(ContentTest, ContentDirComesFromTheOverrideThenTheEnvironmentThenTheProject)
{
	// An empty directory clears the override set by the fixture. Without this the override would
	// win and neither fallback below could be seen.
	Content::SetContentDir(FString());
	unsetenv("VARNOCK_CONTENT_DIR");
	EXPECT_EQ(Content::GetContentDir(), FString(VARNOCK_PROJECT_DIR) / TEXT("Content"));
	// The last argument tells setenv to replace an existing value.
	setenv("VARNOCK_CONTENT_DIR", "/tmp/varnock-content", 1);
	EXPECT_EQ(Content::GetContentDir(), TEXT("/tmp/varnock-content"));
	// The environment variable is still set at this point, which is what proves that the override
	// ranks above it.
	Content::SetContentDir(TEXT("/tmp/chosen"));
	EXPECT_EQ(Content::GetContentDir(), TEXT("/tmp/chosen"));
	// The /Game root is replaced by the content directory and the object name after the dot is
	// dropped, so /Game/A/B.B becomes A/B.json under it.
	EXPECT_EQ(Content::PackagePathToFile(TEXT("/Game/A/B.B")), TEXT("/tmp/chosen/A/B.json"));
	// Teardown restores only the override. The variable belongs to the whole process, so it is
	// removed here to keep it from reaching later tests.
	unsetenv("VARNOCK_CONTENT_DIR");
}

// ---------------------------------------------------------------------------------------------
// Blueprints and assets

TEST_F(ContentTest, BlueprintDefaultObjectCarriesItsOverridesAndComponents)
{
	FString Error;
	// The _C suffix names the class made from the blueprint, while the file and the package carry
	// the plain name BP_Tester.
	UClass* Class = StaticLoadClass(ATestActor::StaticClass(), nullptr, TEXT("/Game/ContentTest/BP/BP_Tester.BP_Tester_C"), &Error);
	ASSERT_NE(Class, nullptr) << Error;
	EXPECT_TRUE(Class->IsBlueprint());
	EXPECT_EQ(Class->GetSuperClass(), ATestActor::StaticClass());

	ATestActor* Default = Class->GetDefaultObject<ATestActor>();
	ASSERT_NE(Default, nullptr);
	EXPECT_EQ(Default->Value, 42);
	EXPECT_TRUE(Default->Tags.Contains(FName(TEXT("FromBlueprint"))));
	// Components declared in the file are subobjects of the default object, so they can be found
	// by name with the default object as outer.
	USceneComponent* Muzzle = FindObject<USceneComponent>(Default, TEXT("Muzzle"));
	ASSERT_NE(Muzzle, nullptr);
	EXPECT_TRUE(Default->GetComponentsList().Contains(Muzzle));
	EXPECT_EQ(Muzzle->GetAttachParent(), Default->GetRootComponent()) << "attached to the root without AttachTo";
	EXPECT_EQ(Muzzle->GetRelativeLocation(), FVector(0, 0, 50));
	EXPECT_EQ(Muzzle->GetRelativeScale3D(), FVector(1, 1, 4)) << "the blueprint's properties reach its own components";

	// The class is in memory by now. The plain asset path, and further down the class's short
	// name, must lead to that same pointer and not to a second class built from the file.
	EXPECT_EQ(Content::LoadAsset(TEXT("/Game/ContentTest/BP/BP_Tester"), FString(), Error), Class) << "a loaded asset is found in memory";
	EXPECT_EQ(Content::ResolveClass(TEXT("/Game/ContentTest/BP/BP_Tester"), Error), Class);
	EXPECT_EQ(Content::ResolveClass(TEXT("BP_Tester_C"), Error), Class);
}

TEST_F(ContentTest, BlueprintsPlacedInALevelRunEveryStepParentsFirst)
{
	FTestWorld World(TEXT("/Game/ContentTest/Levels/WithBlueprint"));
	UClass* GameMode = nullptr;
	FString Error;
	ASSERT_TRUE(Content::LoadLevel(World.Get(), TestContent(TEXT("ContentTest/Levels/WithBlueprint.json")), GameMode, Error)) << Error;
	EXPECT_EQ(GameMode, nullptr) << "the level names no game mode";

	ATestActor* Hero = Cast<ATestActor>(World->FindActorByName(FName(TEXT("Hero"))));
	ATestActor* Plain = Cast<ATestActor>(World->FindActorByName(FName(TEXT("Plain"))));
	ASSERT_NE(Hero, nullptr);
	ASSERT_NE(Plain, nullptr);
	// Values are layered from the parent blueprint to the child and then to the level: 42, then
	// 43, then 7. Any other order would leave 42 or 43 here.
	EXPECT_EQ(Hero->Value, 7) << "the level's value over the child's (43) over the parent's (42)";
	EXPECT_EQ(Plain->Value, 42);
	EXPECT_TRUE(Hero->GetClass()->IsChildOf(Plain->GetClass()));

	USceneComponent* Muzzle = FindObject<USceneComponent>(Hero, TEXT("Muzzle"));
	USceneComponent* Sight = FindObject<USceneComponent>(Hero, TEXT("Sight"));
	ASSERT_NE(Muzzle, nullptr);
	ASSERT_NE(Sight, nullptr);
	EXPECT_EQ(Sight->GetAttachParent(), Muzzle) << "a child's component attaches to its parent's";
	EXPECT_EQ(Muzzle->GetAttachParent(), Hero->GetRootComponent());
	// Muzzle supplies the whole offset of 50, which shows that Sight follows its parent component
	// and adds nothing of its own.
	EXPECT_EQ(Sight->GetComponentLocation(), Hero->GetActorLocation() + FVector(0, 0, 50));
	EXPECT_NE(FindObject<USceneComponent>(Plain, TEXT("Muzzle")), nullptr);
	// The child's component must not show up on the parent class, so the two classes cannot share
	// one component list.
	EXPECT_EQ(FindObject<USceneComponent>(Plain, TEXT("Sight")), nullptr);
}

TEST_F(ContentTest, ABlueprintReadsItsFileOnceAndEveryObjectGetsWhatTheFileSaidThen)
{
	namespace fs = std::filesystem;
	// A content directory of its own lets the test rewrite the blueprint without touching the
	// shared test content.
	const fs::path Folder = fs::temp_directory_path() / "VarnockBlueprintOnce";
	fs::create_directories(Folder / "Once");
	const fs::path File = Folder / "Once" / "BP_ReadOnce.json";
	// Replaces the whole file, varying only Value. The component's own properties place Muzzle at
	// (1, 2, 3), then the blueprint's dotted property sets Z alone, giving (1, 2, 9). Applied the
	// other way round, the component's full vector would wipe out the 9.
	auto Write = [&File](int32 Value) {
		std::ofstream(File) << R"({ "Class": "Blueprint", "Parent": "TestActor",
			"Properties": { "Value": )" << Value << R"(, "Tags": ["Once"], "Muzzle.RelativeLocation": { "Z": 9 }, "Muzzle.bVisible": false },
			"Components": [ { "Class": "SceneComponent", "Name": "Muzzle", "Properties": { "RelativeLocation": [1, 2, 3] } } ] })";
	};
	Write(5);
	// Makes /Game/Once/BP_ReadOnce map to the file just written, so it has to precede the resolve.
	Content::SetContentDir(FString(Folder.string().c_str()));
	FString Error;
	UClass* Class = Content::ResolveClass(TEXT("/Game/Once/BP_ReadOnce"), Error);
	ASSERT_NE(Class, nullptr) << Error;

	// The file changes after the class is made: new objects still get what it said then.
	Write(6);
	FTestWorld World;
	// Two objects are made after the rewrite: one shows which version of the file was used, and
	// the pair shows whether they share any state.
	ATestActor* First = World.Place<ATestActor>(Class, FVector(100, 0, 0));
	ATestActor* Second = World.Place<ATestActor>(Class, FVector(200, 0, 0));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	for (ATestActor* Actor : {First, Second})
	{
		EXPECT_EQ(Actor->Value, 5);
		EXPECT_EQ(Actor->Tags, TArray<FName>({FName(TEXT("Once"))}));
		USceneComponent* Muzzle = FindObject<USceneComponent>(Actor, TEXT("Muzzle"));
		ASSERT_NE(Muzzle, nullptr);
		EXPECT_NE(Muzzle, FindObject<USceneComponent>(Class->GetDefaultObject(), TEXT("Muzzle"))) << "each object has a component of its own";
		EXPECT_EQ(Muzzle->GetAttachParent(), Actor->GetRootComponent());
		EXPECT_EQ(Muzzle->GetRelativeLocation(), FVector(1, 2, 9)) << "the member written alone changes alone";
		EXPECT_FALSE(Muzzle->GetVisibleFlag());
		// The component's offset is added to where the actor was placed, so the first one is at
		// (101, 2, 9) and the second at (201, 2, 9).
		EXPECT_EQ(Muzzle->GetComponentLocation(), Actor->GetActorLocation() + FVector(1, 2, 9));
	}
	// Changing one object must reach neither its sibling nor the class default, which would
	// otherwise pass the change on to objects made later.
	First->Value = 11;
	First->Tags.Add(FName(TEXT("Mine")));
	EXPECT_EQ(Second->Value, 5);
	EXPECT_EQ(Second->Tags.Num(), 1) << "values are copied, not shared";
	EXPECT_EQ(Class->GetDefaultObject<ATestActor>()->Tags.Num(), 1);
	fs::remove_all(Folder);
}

TEST_F(ContentTest, BlueprintInterfacesNeedNoNativeCode)
{
	FString Error;
	UClass* Class = Content::ResolveClass(TEXT("/Game/ContentTest/BP/BP_Valued"), Error);
	ASSERT_NE(Class, nullptr) << Error;
	// The interface comes from the blueprint, so it is the class that knows about it. A C++ cast
	// needs a native base and gives null, so callers have to ask the class and call through the
	// Execute_ functions instead of relying on the cast.
	EXPECT_TRUE(Class->ImplementsInterface(UTestValued::StaticClass()));
	EXPECT_EQ(Cast<ITestValued>(Class->GetDefaultObject()), nullptr) << "no native part";
	EXPECT_EQ(Class->GetDefaultObject<APlayerStart>()->PlayerStartTag, FName(TEXT("Valued")));
}

// Behaviours as a content module registers them, before any content loads: begin play, a tick
// with its delta, and a function with a result.
const bool GTestBehavioursRegistered = [] {
	// These run during static initialisation, before main and so before any test can load a
	// blueprint that names them.
	Blueprint::RegisterBehaviour(FName(TEXT("TestStartAtHundred")), [](UObject* Self, void*) { CastChecked<ATestActor>(Self)->Value = 100; });
	// Parms points at the event's arguments, here a single float holding the frame time in
	// seconds.
	Blueprint::RegisterBehaviour(FName(TEXT("TestCountTicks")), [](UObject* Self, void* Parms) {
		ATestActor* Actor = CastChecked<ATestActor>(Self);
		++Actor->Value;
		// Stores the time as a whole number of sixtieths of a second, so a frame of 1/60 is kept
		// as 1 and can be compared exactly.
		Actor->Received.Add(FMath::RoundToInt(*static_cast<float*>(Parms) * 60.0f));
	});
	// With no arguments to pass, Parms is the slot for the result, and the behaviour answers by
	// writing an int32 through it. The type must match what the overridden function returns.
	Blueprint::RegisterBehaviour(FName(TEXT("TestAnswerSix")), [](UObject*, void* Parms) { *static_cast<int32*>(Parms) = 6; });
	return true;
}();

TEST_F(ContentTest, BlueprintOverridesRunRegisteredBehaviours)
{
	FString Error;
	UClass* Class = Content::ResolveClass(TEXT("/Game/ContentTest/BP/BP_Behaved"), Error);
	ASSERT_NE(Class, nullptr) << Error;
	FTestWorld World;
	// Play starts before the spawn, so the actor begins play as part of being spawned and its
	// value can be checked straight away.
	World.StartPlay();
	ATestActor* Actor = World.Spawn<ATestActor>(Class);
	ATestActor* Plain = World.Spawn<ATestActor>();
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Actor->Value, 100) << "begin play ran the behaviour";
	World.Tick(2);
	// Begin play set 100 and each of the two frames added 1. The same two frames account for the
	// two entries in Received.
	EXPECT_EQ(Actor->Value, 102);
	EXPECT_EQ(Actor->Received, (TArray<int32>{1, 1})) << "each tick gets the frame's time";
	// The call goes through the Execute_ function, which looks for an override first. The plain
	// actor has none and falls back to the native 7.
	EXPECT_EQ(ITestValued::Execute_GetValue(Actor), 6) << "the behaviour answers for the native function";
	EXPECT_EQ(ITestValued::Execute_GetValue(Plain), 7) << "the native class keeps its own";
}

TEST_F(ContentTest, AssetsLoadTheirPropertiesAndReferencesOnce)
{
	UTestObject* Values = LoadObject<UTestObject>(nullptr, TEXT("/Game/ContentTest/Assets/Values"));
	ASSERT_NE(Values, nullptr);
	EXPECT_EQ(Values->GetName(), TEXT("Values"));
	EXPECT_EQ(Values->GetPackage()->GetName(), TEXT("/Game/ContentTest/Assets/Values"));
	EXPECT_EQ(Values->Count, 12);
	EXPECT_EQ(Values->Label, TEXT("twelve"));
	EXPECT_EQ(Values->Mood, ETestMood::Angry);
	// Nothing in this test has asked for the target yet, so a valid pointer means that loading
	// Values brought it in.
	UTestObject* Target = Cast<UTestObject>(Values->Ref.Get());
	ASSERT_NE(Target, nullptr) << "a referenced asset is loaded with the one that names it";
	EXPECT_EQ(Target->Label, TEXT("target"));
	EXPECT_EQ(Values->ActorClass.Get(), FindClassByName(TEXT("BP_Tester_C")));

	FString Error;
	// Naming the object explicitly, or writing the path as Package.Name, must give the pointer
	// already held. Comparing pointers and not contents is what catches a second copy.
	EXPECT_EQ(Content::LoadAsset(TEXT("/Game/ContentTest/Assets/Values"), TEXT("Values"), Error), Values);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Game/ContentTest/Assets/Target.Target")), Target);
}

// ---------------------------------------------------------------------------------------------
// Values

TEST_F(ContentTest, JsonValuesOfEveryKindSetTheirProperties)
{
	UTestObject* Object = NewObject<UTestObject>();
	Content::FJsonImportError Error;
	ASSERT_TRUE(Apply(Object, R"({
		"Count": -7, "Small": 255, "Speed": 3, "Label": "two words", "Tag": "Tagged",
		"Mood": "ETestMood::Angry", "bFlag": true, "Where": [1, 2.5, 3],
		"Ref": "/Game/ContentTest/Assets/Target", "RawRef": null,
		"Refs": ["/Game/ContentTest/Assets/Target", "None"],
		"Scores": {"first place": 1, "b": 2},
		"Point": {"X": 9, "Label": "p"},
		"ActorClass": "/Script/Engine.PlayerStart"
	})", Error)) << Error.ToString();
	EXPECT_EQ(Object->Count, -7);
	// 255 is the largest value a uint8 can hold, so the range check must include its upper end.
	EXPECT_EQ(Object->Small, 255);
	EXPECT_EQ(Object->Speed, 3.0f) << "an integer is a fine float";
	EXPECT_EQ(Object->Label, TEXT("two words"));
	EXPECT_EQ(Object->Tag, FName(TEXT("Tagged")));
	EXPECT_EQ(Object->Mood, ETestMood::Angry);
	EXPECT_TRUE(Object->bFlag);
	EXPECT_EQ(Object->Where, FVector(1, 2.5, 3));
	ASSERT_NE(Object->Ref.Get(), nullptr);
	EXPECT_EQ(Object->Ref->GetName(), TEXT("Target"));
	EXPECT_EQ(Object->RawRef, nullptr);
	ASSERT_EQ(Object->Refs.Num(), 2);
	EXPECT_EQ(Object->Refs[0], Object->Ref.Get());
	// "None" fills a slot with null and is not skipped, so the array keeps the length and
	// positions written in the file.
	EXPECT_EQ(Object->Refs[1], nullptr);
	EXPECT_EQ(Object->Scores.Num(), 2);
	EXPECT_EQ(Object->Scores.FindRef(TEXT("first place")), 1);
	EXPECT_EQ(Object->Point.X, 9);
	EXPECT_EQ(Object->Point.Label, TEXT("p"));
	EXPECT_EQ(Object->ActorClass.Get(), APlayerStart::StaticClass());

	// Other spellings of the same kinds.
	ASSERT_TRUE(Apply(Object, R"({"Mood": 0, "Count": 4.0, "Scores": [["x", 5]], "Point": {"Label": "q"}, "ActorClass": "None"})", Error)) << Error.ToString();
	EXPECT_EQ(Object->Mood, ETestMood::Calm);
	EXPECT_EQ(Object->Count, 4) << "a whole number written with a fraction";
	// The second import works on the object filled by the first. The map goes from two entries to
	// the single pair given, while the struct is merged member by member, so Point.X is still 9
	// from before.
	EXPECT_EQ(Object->Scores.Num(), 1) << "a container's value replaces what was there";
	EXPECT_EQ(Object->Scores.FindRef(TEXT("x")), 5);
	EXPECT_EQ(Object->Point.X, 9) << "members not named keep their value";
	EXPECT_EQ(Object->ActorClass.Get(), nullptr);
}

TEST_F(ContentTest, SoftReferencesAndKeyedMapsTakeTextWithoutLoading)
{
	// There is no level behind these imports, as when an asset is loaded on its own.
	const Content::FJsonImportContext NoLevel;
	Content::FJsonImportError Error;

	// The property describes a bare value and not a class member, so the import takes the address
	// of the variable itself. MakeValueProperty hands over ownership, and the unique_ptr deletes
	// the property at the end of the test.
	std::unique_ptr<FProperty> SoftObject(MakeValueProperty<TSoftObjectPtr<UTestObject>>());
	TSoftObjectPtr<UTestObject> Soft;
	ASSERT_TRUE(Content::ImportJsonValue(SoftObject.get(), &Soft, Content::FJson("/Game/ContentTest/Assets/SoftOnly"), NoLevel, TEXT("Soft"), Error)) << Error.ToString();
	// The short form is completed by repeating the last part as the object name, so SoftOnly
	// becomes SoftOnly.SoftOnly. For a class, further down, the added name also gets _C.
	EXPECT_EQ(Soft.ToString(), TEXT("/Game/ContentTest/Assets/SoftOnly.SoftOnly"));
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/ContentTest/Assets/SoftOnly.SoftOnly")), nullptr) << "not loaded";
	// Loads the asset for real, so the check that it is absent from memory must come first.
	ASSERT_NE(Soft.LoadSynchronous(), nullptr);
	EXPECT_EQ(Soft.LoadSynchronous()->Label, TEXT("soft"));

	std::unique_ptr<FProperty> SoftClass(MakeValueProperty<TSoftClassPtr<AActor>>());
	TSoftClassPtr<AActor> SoftActorClass;
	ASSERT_TRUE(Content::ImportJsonValue(SoftClass.get(), &SoftActorClass, Content::FJson("/Game/ContentTest/BP/BP_Soft"), NoLevel, TEXT("Class"), Error)) << Error.ToString();
	EXPECT_EQ(SoftActorClass.ToString(), TEXT("/Game/ContentTest/BP/BP_Soft.BP_Soft_C"));
	EXPECT_EQ(FindClassByName(TEXT("BP_Soft_C")), nullptr) << "not loaded";
	UClass* Loaded = SoftActorClass.LoadSynchronous();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetName(), TEXT("BP_Soft_C"));
	EXPECT_FALSE(Content::ImportJsonValue(SoftClass.get(), &SoftActorClass, Content::FJson(3), NoLevel, TEXT("Class"), Error));

	// JSON object keys are always strings, so for an integer key the text has to be read as a
	// number: "-1" gives -1, and "x4" gives an error placed at that key.
	std::unique_ptr<FProperty> ByNumber(MakeValueProperty<TMap<int32, FString>>());
	TMap<int32, FString> Names;
	ASSERT_TRUE(Content::ImportJsonValue(ByNumber.get(), &Names, Content::FJson::parse(R"({"3": "three", "-1": "minus one"})"), NoLevel, TEXT("Names"), Error)) << Error.ToString();
	EXPECT_EQ(Names.FindRef(3), TEXT("three"));
	EXPECT_EQ(Names.FindRef(-1), TEXT("minus one"));
	// One key is good and the other bad. The two entries from the previous import must survive, so
	// the map cannot be emptied or partly filled before the whole value has been accepted.
	EXPECT_FALSE(Content::ImportJsonValue(ByNumber.get(), &Names, Content::FJson::parse(R"({"3": "three", "x4": "four"})"), NoLevel, TEXT("Names"), Error));
	EXPECT_EQ(Error.Place, TEXT("Names.x4"));
	EXPECT_EQ(Names.Num(), 2) << "a failed value leaves the map as it was";

	std::unique_ptr<FProperty> Set(MakeValueProperty<TSet<FName>>());
	TSet<FName> Tags;
	// Three elements with one repeated give a set of two: duplicates in a set are folded and are
	// not an error.
	ASSERT_TRUE(Content::ImportJsonValue(Set.get(), &Tags, Content::FJson::parse(R"(["A", "B", "A"])"), NoLevel, TEXT("Tags"), Error));
	EXPECT_EQ(Tags.Num(), 2);
}

TEST_F(ContentTest, BadJsonValuesNameTheirPlace)
{
	struct FCase
	{
		const char* Json;
		// Compared exactly. Members are joined with dots and array elements get an index, as in
		// Where.W or Refs[1].
		const TCHAR* Place;
		// Only a fragment that must appear in the message, so the text around it is free to
		// change.
		const TCHAR* Message;
	};
	// Numbers are checked against the property's type, not just against JSON. 3000000000 is above
	// the int32 limit of 2147483647, 1e300 is beyond the range of a float, and 2.5 has a fraction
	// that an integer cannot keep. Text and booleans are never converted to numbers or back, so
	// "3" and 1 are refused for Count and bFlag.
	const FCase Cases[] = {
		{R"({"Count": 2.5})", TEXT("Count"), TEXT("not a valid int32")},
		{R"({"Count": 3000000000})", TEXT("Count"), TEXT("not a valid int32")},
		{R"({"Small": -1})", TEXT("Small"), TEXT("not a valid uint8")},
		{R"({"Speed": 1e300})", TEXT("Speed"), TEXT("not a valid float")},
		{R"({"Count": "3"})", TEXT("Count"), TEXT("expected a number")},
		{R"({"bFlag": 1})", TEXT("bFlag"), TEXT("true or false")},
		{R"({"Label": ["a"]})", TEXT("Label"), TEXT("expected a string")},
		{R"({"Mood": "Happy"})", TEXT("Mood"), TEXT("'Happy' is not a value")},
		{R"({"Mood": 3})", TEXT("Mood"), TEXT("3 is not a value")},
		{R"({"Where": [1, 2]})", TEXT("Where"), TEXT("expected 3 numbers")},
		{R"({"Where": {"X": 1, "W": 2}})", TEXT("Where.W"), TEXT("has no member 'W'")},
		{R"({"Point": {"X": "a"}})", TEXT("Point.X"), TEXT("expected a number")},
		{R"({"Point": [1, "a", null]})", TEXT("Point"), TEXT("expected an object")},
		{R"({"Refs": ["/Game/ContentTest/Assets/Target", 5]})", TEXT("Refs[1]"), TEXT("expected an object path")},
		{R"({"Ref": "Target"})", TEXT("Ref"), TEXT("expected an object path")},
		{R"({"Ref": "/Game/ContentTest/Assets/Missing"})", TEXT("Ref"), TEXT("cannot load '/Game/ContentTest/Assets/Missing'")},
		{R"({"Ref": {"Actor": "Someone"}})", TEXT("Ref"), TEXT("only valid in levels")},
		{R"({"Scores": {"a": 1, "b": "x"}})", TEXT("Scores.b"), TEXT("expected a number")},
		{R"({"Scores": [["a", 1], ["b"]]})", TEXT("Scores[1]"), TEXT("[key, value]")},
		{R"({"ActorClass": "TestObject"})", TEXT("ActorClass"), TEXT("not a class derived from Actor")},
		{R"({"ActorClass": "NoSuchClass"})", TEXT("ActorClass"), TEXT("unknown class 'NoSuchClass'")},
		{R"({"OnInt": []})", TEXT("OnInt"), TEXT("cannot be set from content")},
		{R"({"Nope": 1})", TEXT("Nope"), TEXT("has no property 'Nope'")},
		{R"({"Point.Y": 1})", TEXT("Point.Y"), TEXT("has no property 'Y'")},
	};
	FLogCapture Quiet(true);
	for (const FCase& Case : Cases)
	{
		// A new object for each case, so whatever a failed import may have written cannot affect
		// the next one.
		UTestObject* Object = NewObject<UTestObject>();
		Content::FJsonImportError Error;
		EXPECT_FALSE(Apply(Object, Case.Json, Error)) << Case.Json;
		EXPECT_EQ(Error.Place, FString(Case.Place)) << Case.Json << ": " << Error.ToString();
		EXPECT_TRUE(Error.Message.Contains(Case.Message)) << Case.Json << ": " << Error.Message;
	}
}

// ---------------------------------------------------------------------------------------------
// Errors

TEST_F(ContentTest, BadFilesNameFileAndPlaceAndLeaveNothingLoaded)
{
	struct FCase
	{
		const TCHAR* Asset; // a package path, or a level file under the test content
		// Chooses both how Asset is turned into a file and which loader is called.
		bool bLevel;
		const TCHAR* Place;
		const TCHAR* Message;
	};
	// An empty place means the file as a whole failed, being either missing or not valid JSON.
	// Table rows are reported by index and row name together, as in Rows[1] ("2"), so the entry
	// can be found even when the name is the thing that is wrong.
	const FCase Cases[] = {
		{TEXT("/Game/ContentTest/Bad/Malformed"), false, TEXT(""), TEXT("malformed JSON: parse error at line 2")},
		{TEXT("/Game/ContentTest/Bad/UnknownClass"), false, TEXT("Class"), TEXT("unknown class 'NoSuchThing'")},
		{TEXT("/Game/ContentTest/Bad/UnknownProperty"), false, TEXT("Properties.Speeed"), TEXT("no property 'Speeed'")},
		{TEXT("/Game/ContentTest/Bad/WrongType"), false, TEXT("Properties.Label"), TEXT("expected a string")},
		{TEXT("/Game/ContentTest/Bad/OutOfRange"), false, TEXT("Properties.Small"), TEXT("300 is not a valid uint8")},
		{TEXT("/Game/ContentTest/Bad/UnknownField"), false, TEXT("Rows[1] (\"2\").Y"), TEXT("TestPoint has no field 'Y'")},
		{TEXT("/Game/ContentTest/Bad/DuplicateRow"), false, TEXT("Rows[1] (\"1\")"), TEXT("duplicate row name '1'")},
		{TEXT("/Game/ContentTest/Bad/NotAStruct"), false, TEXT("RowStruct"), TEXT("'Actor' is not a struct")},
		{TEXT("/Game/ContentTest/Bad/NoSuchFile"), false, TEXT(""), TEXT("no such file")},
		{TEXT("/Game/ContentTest/Bad/BP_Bad"), false, TEXT("Properties.Value"), TEXT("expected a number")},
		{TEXT("/Game/ContentTest/Bad/BP_BadAttach"), false, TEXT("Components[0].AttachTo"), TEXT("no scene component named Nowhere")},
		{TEXT("/Game/ContentTest/Bad/BP_LoopA"), false, TEXT("Parent"), TEXT("needs itself")},
		{TEXT("/Game/ContentTest/Bad/BP_UnknownBehaviour"), false, TEXT("Overrides.ReceiveTick"), TEXT("there is no behaviour named NoSuchBehaviour")},
		{TEXT("/Game/ContentTest/Bad/BP_OverrideNothing"), false, TEXT("Overrides.ReceiveTock"), TEXT("TestActor has no event or function named ReceiveTock")},
		{TEXT("/Game/ContentTest/Bad/BP_ActorNotify"), false, TEXT("Overrides.AnimNotify_Swing"), TEXT("TestActor has no event or function named AnimNotify_Swing")},
		{TEXT("ContentTest/Bad/UnknownActor.json"), true, TEXT("Actors[1].Properties.Other"), TEXT("no actor named 'Nobody'")},
		{TEXT("ContentTest/Bad/DuplicateActor.json"), true, TEXT("Actors[1].Name"), TEXT("two actors of the level are named twin")},
		{TEXT("ContentTest/Bad/MisspeltKey.json"), true, TEXT("Actors[1].Locaton"), TEXT("unknown key 'Locaton'")},
		{TEXT("ContentTest/Bad/NotAnActor.json"), true, TEXT("Actors[1].Class"), TEXT("TestObject is not an actor class")},
		{TEXT("ContentTest/Bad/BadLevelValue.json"), true, TEXT("Actors[1].Properties.Root.RelativeLocation"), TEXT("expected 3 numbers")},
		{TEXT("ContentTest/Bad/NoSuchLevel.json"), true, TEXT(""), TEXT("no such file")},
		// Attached to itself, and two roots attached to each other (refused on the second).
		{TEXT("ContentTest/Bad/AttachSelf.json"), true, TEXT("Actors[0].Properties.Root.AttachParent"),
			TEXT("Loner.Root cannot be attached to Loner.Root: that is itself or one of its own children")},
		{TEXT("ContentTest/Bad/AttachCycle.json"), true, TEXT("Actors[1].Properties.Root.AttachParent"),
			TEXT("Rider.Root cannot be attached to Carrier.Root")},
	};
	for (const FCase& Case : Cases)
	{
		const FString Asset(Case.Asset);
		const FString File = Case.bLevel ? TestContent(Asset) : Content::PackagePathToFile(Asset);
		// "<file>: <place>: <message>"
		const FString Where = FString(Case.Place).IsEmpty() ? File + TEXT(": ") : File + TEXT(": ") + Case.Place + TEXT(": ");
		// Twice: a failed load leaves nothing cached, so the second fails the same way.
		for (int32 Attempt = 0; Attempt < 2; ++Attempt)
		{
			// Created anew for each attempt, so the count of errors below covers a single load.
			FLogCapture Log(true);
			FString Error;
			if (Case.bLevel)
			{
				// The world lives only inside this branch and is gone before the garbage
				// collection at the end of the attempt.
				FTestWorld World(TEXT("/Game/ContentTest/Bad/Level"));
				UClass* GameMode = nullptr;
				EXPECT_FALSE(Content::LoadLevel(World.Get(), File, GameMode, Error)) << Asset;
				EXPECT_EQ(World->GetActors().Num(), 0) << Asset << ": the level's actors are taken out again";
			}
			else
			{
				EXPECT_EQ(Content::LoadAsset(Asset, FString(), Error), nullptr) << Asset;
				FString Package, Name;
				// Gives the short name needed for the class lookups. For BP_Bad they try both the
				// full path ending in BP_Bad.BP_Bad_C and the bare BP_Bad_C.
				SplitObjectPath(Asset, Package, Name);
				EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Asset), nullptr) << Asset;
				EXPECT_EQ(StaticFindObject(nullptr, nullptr, *(Asset + TEXT(".") + Name + TEXT("_C"))), nullptr) << Asset;
				EXPECT_EQ(FindClassByName(Name + TEXT("_C")), nullptr) << Asset;
				// An empty package left behind would also count as something loaded, so it is
				// looked up separately from the objects in it.
				EXPECT_EQ(FindPackage(Package), nullptr) << Asset;
			}
			EXPECT_TRUE(Error.StartsWith(Where)) << Asset << "\n  got:      " << Error << "\n  expected: " << Where << "...";
			EXPECT_TRUE(Error.Contains(Case.Message)) << Asset << "\n  got:      " << Error << "\n  expected: ..." << Case.Message;
			// Exactly one: a failure passed up through several loaders, such as a parent blueprint
			// that cannot be made, must not be logged again at each level.
			EXPECT_EQ(Log.Count(ELogVerbosity::Error), 1) << Asset << ": each error is logged, once";
			// Collects what the refused load created before the file is tried again, so the second
			// attempt cannot lean on leftovers from the first.
			CollectGarbage();
		}
	}
}

TEST_F(ContentTest, FilesNestedTooDeeplyAreRefusedWithTheirLine)
{
	namespace fs = std::filesystem;
	// The process id keeps test processes running at the same time from writing into each other's
	// folder.
	const fs::path Dir = fs::temp_directory_path() / ("varnock_nesting_" + std::to_string(getpid()));
	fs::create_directories(Dir);
	struct FCase
	{
		const char* Name;
		std::string Text;
		bool bOk;
	};
	// 12 000 levels of arrays then one more key; the same depth of objects; 200 levels, which
	// content may have; brackets inside strings, which do not nest.
	const FCase Cases[] = {
		{ "arrays.json", "{\n\"a\": " + std::string(12000, '[') + std::string(12000, ']') + ", \"b\": 1}", false },
		{ "objects.json", [] { std::string T; for (int I = 0; I < 12000; ++I) { T += "{\"k\":"; } T += "1"; T += std::string(12000, '}'); return T; }(), false },
		{ "fine.json", std::string(200, '[') + std::string(200, ']'), true },
		{ "strings.json", "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true },
	};
	// The strings case has an escaped quote between its two runs of brackets. A depth count that
	// took that quote for the end of the string would see the 1000 braces after it as nesting and
	// refuse a file that is only one level deep.
	for (const FCase& Case : Cases)
	{
		const fs::path File = Dir / Case.Name;
		std::ofstream(File) << Case.Text;
		Content::FJson Json;
		FString Error;
		EXPECT_EQ(Content::ReadJsonFile(FString(File.string()), Json, Error), Case.bOk) << Case.Name << ": " << Error;
		// The limit is 256, so 200 levels pass and 12000 do not. The message is checked only for
		// refusals, since a file that reads well has none to check.
		if (!Case.bOk)
		{
			EXPECT_TRUE(Error.Contains(TEXT("nested deeper than 256 levels"))) << Case.Name << ": " << Error;
		}
	}
	std::ofstream(Dir / "Deep.json") << "{\"Class\": \"World\",\n\"Actors\": " << std::string(5000, '[') << std::string(5000, ']') << "}";
	FTestWorld World(TEXT("/Game/ContentTest/Bad/Level"));
	UClass* GameMode = nullptr;
	FString Error;
	FLogCapture Quiet(true);
	EXPECT_FALSE(Content::LoadLevel(World.Get(), FString((Dir / "Deep.json").string()), GameMode, Error));
	EXPECT_TRUE(Error.Contains(TEXT("line 2: nested deeper than 256 levels"))) << Error;
	// With an error code the removal does not throw, so a folder that cannot be deleted does not
	// fail the test.
	std::error_code Ignored;
	fs::remove_all(Dir, Ignored);
}
