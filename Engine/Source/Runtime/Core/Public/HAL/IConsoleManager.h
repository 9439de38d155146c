#pragma once

// The console manager: named commands that game and engine code register at run time (an
// actor in BeginPlay, say) and that the console runs by name. Names ignore case. A name is
// taken by one object at a time: registering a second object under a name in use is refused
// (null and a warning), so a command always reaches the object that registered it first, until
// that object unregisters it.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringType.h"
#include "Delegates/Delegate.h"

class UWorld;
class FOutputDevice;

enum EConsoleVariableFlags
{
	ECVF_Default = 0,
	// Only for development: a shipped game would leave it out.
	ECVF_Cheat = 1 << 0,
	// Left out of listings such as "help".
	ECVF_Unregistered = 1 << 2,
	ECVF_ReadOnly = 1 << 3,
};

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_ThreeParams(FConsoleCommandWithWorldArgsAndOutputDeviceDelegate, const TArray<FString>&, UWorld*, FOutputDevice&);

class IConsoleCommand;

class IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;

	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* InHelp) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	virtual void SetFlags(EConsoleVariableFlags InFlags) = 0;
	bool TestFlags(EConsoleVariableFlags Test) const { return (uint32(GetFlags()) & uint32(Test)) != 0; }

	// The command behind this object, or null for other kinds of console objects.
	virtual IConsoleCommand* AsCommand() { return nullptr; }
};

class IConsoleCommand : public IConsoleObject
{
public:
	// Runs the command. Args are the words after the command's name. The command may unregister
	// itself (or others) while it runs. False when there is nothing to run.
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;
};

// Called with each console object's registered name and the object.
DECLARE_DELEGATE_TwoParams(FConsoleObjectVisitor, const TCHAR*, IConsoleObject*);

class IConsoleManager
{
public:
	// The process's console manager, made on first use.
	static IConsoleManager& Get();

	virtual ~IConsoleManager() = default;

	// Null (with a warning in the log) when Name is empty or already taken.
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default) = 0;
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default) = 0;

	// Removes the object; an unknown object or name is ignored. Commands keep no state, so
	// bKeepState changes nothing for them. An object removed while it runs is freed once it returns.
	virtual void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState = true) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;
	IConsoleCommand* FindConsoleCommand(const TCHAR* Name) const
	{
		IConsoleObject* Object = FindConsoleObject(Name);
		return Object ? Object->AsCommand() : nullptr;
	}

	// Runs one line of input: the first word names the command, the other words are its
	// arguments (whitespace separates them, double quotes group words into one). False when no
	// command of that name is registered.
	virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;

	// Visits the objects whose names start with (or contain) the text, ignoring case, in order of
	// their names. The visitor may register or unregister objects.
	virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith = TEXT("")) const = 0;
	virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const = 0;

	// Splits a line as ProcessUserConsoleInput does: whitespace-separated words, a double-quoted
	// part kept together without its quotes ("say \"hello there\"" gives say, hello there).
	static TArray<FString> SplitConsoleArguments(const TCHAR* Input);
	// Reads the next argument (double quotes group words and are dropped) and moves past it.
	static FString NextConsoleArgument(const TCHAR*& Cursor);
};
