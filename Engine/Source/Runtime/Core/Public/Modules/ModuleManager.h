#pragma once

#include "CoreTypes.h"
#include "Modules/ModuleInterface.h"
#include "Misc/App.h"
#include "UObject/NameTypes.h"
#include "Containers/Array.h"
#include "Templates/CoreTemplates.h"

// Modules linked into the executable register here during static initialisation; the engine
// starts them when it starts.
class FModuleManager
{
public:
	using FInitializer = IModuleInterface* (*)();

	static FModuleManager& Get();

	void RegisterStaticallyLinkedModule(FName ModuleName, FInitializer Initializer);
	bool IsModuleRegistered(FName ModuleName) const;
	// Creates and starts the module the first time.
	IModuleInterface* LoadModule(FName ModuleName);
	bool IsModuleLoaded(FName ModuleName) const;
	IModuleInterface* GetModule(FName ModuleName) const;
	void LoadAllRegisteredModules();
	void ShutdownAllModules();
	TArray<FName> GetRegisteredModuleNames() const;

private:
	struct FModuleEntry
	{
		FName Name;
		FInitializer Initializer = nullptr;
		IModuleInterface* Module = nullptr;
	};
	TArray<FModuleEntry> Modules;
};

class FDefaultModuleImpl : public IModuleInterface
{
};

// A game module without start-up or shut-down work of its own.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};

template <typename ModuleClass>
struct FStaticallyLinkedModuleRegistrant
{
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* ModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(ModuleName), []() -> IModuleInterface* { return new ModuleClass(); });
	}
};

struct FProjectNameRegistrant
{
	explicit FProjectNameRegistrant(const TCHAR* ProjectName) { FApp::SetProjectName(ProjectName); }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The primary game module also names the project.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	static FProjectNameRegistrant ProjectNameRegistrant##ModuleName(TEXT(GameName)); \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
