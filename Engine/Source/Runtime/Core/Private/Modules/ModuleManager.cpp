/*
 * Keeps one process-wide list of named modules, each with an initializer and, once loaded, an
 * instance. Registering only records the initializer; LoadModule creates and starts the module on
 * first request and hands back the same pointer after that. Shutdown deletes the instances but
 * keeps the entries, so a module can be loaded again.
 */
#include "Modules/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
	static FModuleManager* Manager = new FModuleManager();
	return *Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer)
{
	for (FModuleEntry& E : Modules)
	{
		if (E.Name == ModuleName)
		{
			// Only the initializer is replaced; the entry keeps its position and any instance
			// already loaded.
			E.Initializer = Initializer;
			return;
		}
	}
	FModuleEntry Entry;
	Entry.Name = ModuleName;
	Entry.Initializer = Initializer;
	Modules.Add(Entry);
}

bool FModuleManager::IsModuleRegistered(FName ModuleName) const
{
	for (const FModuleEntry& E : Modules)
	{
		if (E.Name == ModuleName)
		{
			return true;
		}
	}
	return false;
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
	for (FModuleEntry& E : Modules)
	{
		if (E.Name == ModuleName)
		{
			if (E.Module == nullptr && E.Initializer != nullptr)
			{
				E.Module = E.Initializer();
				// The pointer is stored before startup runs, so a nested request for the same name
				// does not create a second instance.
				E.Module->StartupModule();
			}
			return E.Module;
		}
	}
	return nullptr;
}

bool FModuleManager::IsModuleLoaded(FName ModuleName) const
{
	return GetModule(ModuleName) != nullptr;
}

IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	for (const FModuleEntry& E : Modules)
	{
		if (E.Name == ModuleName)
		{
			return E.Module;
		}
	}
	return nullptr;
}

void FModuleManager::LoadAllRegisteredModules()
{
	for (int32 I = 0; I < Modules.Num(); ++I)
	{
		LoadModule(Modules[I].Name);
	}
}

void FModuleManager::ShutdownAllModules()
{
	// Goes in reverse order of registration, which may differ from the order of loading.
	for (int32 I = Modules.Num() - 1; I >= 0; --I)
	{
		if (IModuleInterface* M = Modules[I].Module)
		{
			M->ShutdownModule();
			delete M;
			Modules[I].Module = nullptr;
		}
	}
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
	TArray<FName> Names;
	for (const FModuleEntry& E : Modules)
	{
		Names.Add(E.Name);
	}
	return Names;
}
