/*
 * Builds a level's actors in a world from a JSON file. LoadLevel reads the file and hands the
 * parsed root to PlaceLevel, which checks the top-level fields, spawns the actors in a first pass
 * and imports their properties in a second. The two share the Spawned list: PlaceLevel adds each
 * actor as it is made, so that after a failure LoadLevel can destroy the ones already placed.
 * KillZ and the game mode are handed over only once everything else has succeeded.
 */
#include "Content/ContentLoaderInternal.h"
#include "Content/ContentJson.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/CoreStructs.h"

#include <cfloat>
#include <cmath>

namespace
{
	using namespace Content;

	// On false, OutError says where and why, and Spawned may hold actors that the caller has to
	// destroy. OutGameMode and the world's KillZ are then unchanged.
	bool PlaceLevel(UWorld* World, const FJson& Root, TArray<AActor*>& Spawned, UClass*& OutGameMode, FJsonImportError& OutError)
	{
		if (World == nullptr)
		{
			return Fail(OutError, FString(), TEXT("there is no world to place the level in"));
		}
		FString ClassName, GameModeName, Error;
		if (!Root.is_object())
		{
			return Fail(OutError, FString(), TEXT("expected a JSON object with \"Class\": \"World\""));
		}
		if (!ReadString(Root, "Class", true, FString(), ClassName, OutError))
		{
			return false;
		}
		if (ClassName != TEXT("World"))
		{
			return Fail(OutError, TEXT("Class"), FString::Printf(TEXT("a level has \"Class\": \"World\", not '%s'"), *ClassName));
		}
		if (!CheckKeys(Root, {"Class", "GameMode", "KillZ", "Actors"}, FString(), TEXT("a level"), OutError)
			|| !ReadString(Root, "GameMode", false, FString(), GameModeName, OutError))
		{
			return false;
		}
		UClass* GameMode = nullptr;
		// A level without a game mode gives null, which UEngine::StartPlay takes as the cue to try
		// the project's game mode.
		if (!GameModeName.IsEmpty())
		{
			GameMode = ResolveClass(GameModeName, Error);
			if (GameMode == nullptr)
			{
				return Fail(OutError, TEXT("GameMode"), Error);
			}
			if (!GameMode->IsChildOf(AGameModeBase::StaticClass()))
			{
				return Fail(OutError, TEXT("GameMode"), FString::Printf(TEXT("%s is not a game mode"), *GameMode->GetName()));
			}
		}
		const FJson* KillZ = FindKey(Root, "KillZ");
		// Compared as a double, before the later narrowing to float: 1e39 is a valid JSON number
		// but lies above FLT_MAX (about 3.4e38) and is refused here.
		if (KillZ != nullptr && (!KillZ->is_number() || std::fabs(KillZ->get<double>()) > double(FLT_MAX)))
		{
			return Fail(OutError, TEXT("KillZ"), TEXT("expected a number that fits a float"));
		}
		const FJson* Actors = FindKey(Root, "Actors");
		if (Actors != nullptr && !Actors->is_array())
		{
			return Fail(OutError, TEXT("Actors"), TEXT("expected an array of actors"));
		}

		// Every actor first, so that properties can name any of them.
		const FJsonImportContext NoLevel;
		TSet<FName> Names;
		for (size_t I = 0; Actors != nullptr && I < Actors->size(); ++I)
		{
			const FJson& Entry = (*Actors)[I];
			const FString Place = FString::Printf(TEXT("Actors[%d]"), int32(I));
			FString ActorClassName, Name;
			if (!Entry.is_object())
			{
				return Fail(OutError, Place, TEXT("expected an object with the actor's Class"));
			}
			if (!CheckKeys(Entry, {"Class", "Name", "Location", "Rotation", "Scale", "Properties"}, Place, TEXT("an actor"), OutError)
				|| !ReadString(Entry, "Class", true, Place, ActorClassName, OutError)
				|| !ReadString(Entry, "Name", false, Place, Name, OutError))
			{
				return false;
			}
			UClass* Class = ResolveClass(ActorClassName, Error);
			if (Class == nullptr)
			{
				return Fail(OutError, Place + TEXT(".Class"), Error);
			}
			if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
			{
				return Fail(OutError, Place + TEXT(".Class"), FString::Printf(TEXT("%s is not an actor class that can be placed"), *Class->GetName()));
			}
			const FName ActorName(*Name);
			// Name may be left out, which gives None and skips the duplicate checks below. A name
			// that is written has to be a real one.
			if (Entry.contains("Name") && ActorName.IsNone())
			{
				return Fail(OutError, Place + TEXT(".Name"), TEXT("an actor's name cannot be empty or None"));
			}
			if (!ActorName.IsNone())
			{
				// Asked before the world is searched, so that a clash within the file gets its own
				// message.
				if (Names.Contains(ActorName))
				{
					return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("two actors of the level are named %s"), *Name));
				}
				if (World->FindActorByName(ActorName) != nullptr)
				{
					return Fail(OutError, Place + TEXT(".Name"), FString::Printf(TEXT("an actor named %s is in the world already"), *Name));
				}
				Names.Add(ActorName);
			}
			FVector Location = FVector::ZeroVector;
			FRotator Rotation = FRotator::ZeroRotator;
			FVector Scale = FVector::OneVector;
			const FJson* LocationJson = FindKey(Entry, "Location");
			const FJson* RotationJson = FindKey(Entry, "Rotation");
			const FJson* ScaleJson = FindKey(Entry, "Scale");
			// Each part is optional: a missing one keeps the zero or unit default set above, and
			// the first bad one ends the load.
			if ((LocationJson && !ImportJsonStruct(TBaseStructure<FVector>::Get(), &Location, *LocationJson, NoLevel, Place + TEXT(".Location"), OutError))
				|| (RotationJson && !ImportJsonStruct(TBaseStructure<FRotator>::Get(), &Rotation, *RotationJson, NoLevel, Place + TEXT(".Rotation"), OutError))
				|| (ScaleJson && !ImportJsonStruct(TBaseStructure<FVector>::Get(), &Scale, *ScaleJson, NoLevel, Place + TEXT(".Scale"), OutError)))
			{
				return false;
			}
			FActorSpawnParameters Params;
			Params.Name = ActorName;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// Without a scale of its own the actor keeps its class's.
			const FTransform Transform(Rotation, Location, Scale);
			AActor* Actor = ScaleJson ? World->SpawnActor(Class, &Transform, Params) : World->SpawnActor(Class, &Location, &Rotation, Params);
			if (Actor == nullptr)
			{
				return Fail(OutError, Place, FString::Printf(TEXT("could not spawn a %s"), *Class->GetName()));
			}
			// Every pass of this loop adds exactly one actor or returns, so Spawned[I] belongs to
			// Actors[I]. The second pass depends on that.
			Spawned.Add(Actor);
		}

		FJsonImportContext InLevel;
		// References are looked up among this level's actors only, and a name that is not there
		// gives null. The lambda holds Spawned by reference, so InLevel must not outlive it.
		InLevel.FindActor = [&Spawned](FName Name) -> UObject* {
			for (AActor* Actor : Spawned)
			{
				if (Actor->GetFName() == Name)
				{
					return Actor;
				}
			}
			return nullptr;
		};
		// By now the whole level is spawned, so the properties of Actors[0] can name Actors[3] as
		// well as the other way round.
		for (size_t I = 0; Actors != nullptr && I < Actors->size(); ++I)
		{
			if (const FJson* Props = FindKey((*Actors)[I], "Properties"))
			{
				const FString Place = FString::Printf(TEXT("Actors[%d].Properties"), int32(I));
				if (!ImportJsonProperties(Spawned[int32(I)], *Props, InLevel, Place, OutError))
				{
					return false;
				}
				RefreshTransforms(Spawned[int32(I)]);
			}
		}

		if (KillZ != nullptr)
		{
			World->KillZ = KillZ->get<float>();
		}
		OutGameMode = GameMode;
		return true;
	}
}

namespace Content
{
	bool LoadLevel(UWorld* World, const FString& File, UClass*& OutGameModeClass, FString& OutError)
	{
		RegisterContentLoader();
		// Cleared before anything can fail, so that a caller never sees a class left from an
		// earlier load.
		OutGameModeClass = nullptr;
		OutError.Empty();
		FLoadErrorScope ErrorScope(OutError);
		FJson Root;
		if (!ReadJsonFile(File, Root, OutError))
		{
			return false;
		}
		TArray<AActor*> Spawned;
		FJsonImportError Error;
		UClass* GameMode = nullptr;
		if (!PlaceLevel(World, Root, Spawned, GameMode, Error))
		{
			// With a null World nothing was spawned, so this loop is empty and World is not
			// dereferenced.
			for (AActor* Actor : Spawned)
			{
				if (IsValid(Actor))
				{
					World->DestroyActor(Actor);
				}
			}
			OutError = File + TEXT(": ") + Error.ToString();
			return false;
		}
		OutGameModeClass = GameMode;
		return true;
	}
}
