/*
 * Keeps the registry of console commands and runs them from typed input. ProcessUserConsoleInput
 * splits a line into words, looks up the first and passes the rest to the command's Execute, which
 * calls the bound delegate. Delegates and visitors may unregister commands while they run, so
 * Execute and Visit bracket their work with BeginUse and EndUse, and Remove parks objects in
 * between instead of freeing them. The two calls must balance, or parked objects stay in memory.
 */
#include "HAL/IConsoleManager.h"

#include <map>
#include <memory>
#include <vector>

#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace
{
	class FConsoleManager;

	// A registered command: exactly one of the delegates is bound.
	class FConsoleCommand final : public IConsoleCommand
	{
	public:
		FConsoleCommand(FConsoleManager& InManager, const TCHAR* InHelp, uint32 InFlags)
			: Manager(InManager), Help(InHelp), Flags(EConsoleVariableFlags(InFlags))
		{
		}

		const TCHAR* GetHelp() const override { return *Help; }
		void SetHelp(const TCHAR* InHelp) override { Help = InHelp; }
		EConsoleVariableFlags GetFlags() const override { return Flags; }
		void SetFlags(EConsoleVariableFlags InFlags) override { Flags = InFlags; }
		IConsoleCommand* AsCommand() override { return this; }

		bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override;

		// Each registration overload fills one of these three, and Execute tries them in this
		// order.
		FConsoleCommandDelegate NoArgs;
		FConsoleCommandWithArgsDelegate WithArgs;
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate WithWorldArgsAndOutput;

	private:
		FConsoleManager& Manager;
		FString Help;
		EConsoleVariableFlags Flags;
	};

	// Names are kept in a map ordered by FString's case-ignoring comparison, which is both the
	// lookup rule and the listing order.
	class FConsoleManager final : public IConsoleManager
	{
	public:
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			// Null when the name is blank or already taken; the delegate is then not stored and
			// the caller gets null.
			FConsoleCommand* New = AddCommand(Name, Help, Flags);
			if (New)
			{
				New->NoArgs = Command;
			}
			return New;
		}

		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags) override
		{
			FConsoleCommand* New = AddCommand(Name, Help, Flags);
			if (New)
			{
				New->WithArgs = Command;
			}
			return New;
		}

		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags) override
		{
			FConsoleCommand* New = AddCommand(Name, Help, Flags);
			if (New)
			{
				New->WithWorldArgsAndOutput = Command;
			}
			return New;
		}

		void UnregisterConsoleObject(IConsoleObject* Object, bool bKeepState) override
		{
			if (Object == nullptr)
			{
				return;
			}
			// An object doesn't store its name, so the map is searched by address; Object itself
			// is not read.
			for (auto It = Objects.begin(); It != Objects.end(); ++It)
			{
				if (It->second.get() == Object)
				{
					Remove(It);
					return;
				}
			}
		}

		void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			auto It = Objects.find(FString(Name));
			if (It != Objects.end())
			{
				Remove(It);
			}
		}

		IConsoleObject* FindConsoleObject(const TCHAR* Name) const override
		{
			auto It = Objects.find(FString(Name));
			return It != Objects.end() ? It->second.get() : nullptr;
		}

		// Returns false for blank input or an unknown name, and true when arguments were refused
		// with a message; otherwise Execute's result is passed on.
		bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override
		{
			TArray<FString> Args = SplitConsoleArguments(Input);
			if (Args.IsEmpty())
			{
				return false;
			}
			IConsoleCommand* Command = FindConsoleCommand(*Args[0]);
			if (Command == nullptr)
			{
				return false;
			}
			// Every command is one of ours; one bound without arguments refuses any.
			if (static_cast<FConsoleCommand*>(Command)->NoArgs.IsBound() && Args.Num() > 1)
			{
				Ar.Logf(TEXT("Error: %s takes no arguments"), *Args[0]);
				return true;
			}
			Args.RemoveAt(0);
			return Command->Execute(Args, InWorld, Ar);
		}

		void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			const FString Prefix(ThatStartsWith);
			// The IsEmpty test is needed because StartsWith is false for an empty prefix, which
			// here has to match every name.
			Visit(Visitor, [&Prefix](const FString& Name) { return Prefix.IsEmpty() || Name.StartsWith(Prefix); });
		}

		void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const override
		{
			const FString Part(ThatContains);
			Visit(Visitor, [&Part](const FString& Name) { return Name.Contains(Part); });
		}

		// While a command runs (or a visit is under way) removed objects are only parked, so that
		// the running command's own object and the visitor's next object stay valid.
		void BeginUse() { ++UseDepth; }
		// Uses can nest, as when a command runs another, so only the outermost EndUse frees.
		// Swapping into a local empties Parked before the destructors run, so code reached from
		// one can't alter the vector being cleared.
		void EndUse()
		{
			if (--UseDepth == 0 && !Parked.empty())
			{
				std::vector<std::unique_ptr<FConsoleCommand>> Freed;
				Freed.swap(Parked);
			}
		}

	private:
		using FObjectMap = std::map<FString, std::unique_ptr<FConsoleCommand>>;

		FConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, uint32 Flags)
		{
			const FString Key = FString(Name).TrimStartAndEnd();
			if (Key.IsEmpty())
			{
				VN_LOG(LogConsoleManager, Warning, TEXT("A console command needs a name; the registration is refused."));
				return nullptr;
			}
			if (Objects.find(Key) != Objects.end())
			{
				VN_LOG(LogConsoleManager, Warning, TEXT("Console object '%s' is already registered; the second registration is refused."), *Key);
				return nullptr;
			}
			auto Command = std::make_unique<FConsoleCommand>(*this, Help, Flags);
			// Taken before the move, which leaves Command empty; the object keeps its address
			// inside the map.
			FConsoleCommand* Raw = Command.get();
			Objects.emplace(Key, MoveTemp(Command));
			return Raw;
		}

		void Remove(FObjectMap::iterator It)
		{
			// Ownership leaves the map before the entry is erased. When nothing is in use the
			// object dies at the end of this function, after the map is consistent again.
			std::unique_ptr<FConsoleCommand> Object = MoveTemp(It->second);
			Objects.erase(It);
			if (UseDepth > 0)
			{
				Parked.push_back(MoveTemp(Object));
			}
		}

		template <typename MatchType>
		void Visit(const FConsoleObjectVisitor& Visitor, const MatchType& Match) const
		{
			// The visitor may change the registry: walk a copy and skip what went away meanwhile.
			std::vector<std::pair<FString, IConsoleObject*>> Snapshot;
			for (const auto& [Name, Object] : Objects)
			{
				if (Match(Name))
				{
					Snapshot.emplace_back(Name, Object.get());
				}
			}
			FConsoleManager& Self = const_cast<FConsoleManager&>(*this);
			Self.BeginUse();
			for (const auto& [Name, Object] : Snapshot)
			{
				// Comparing addresses also skips a name that was removed and registered anew
				// during the visit. Parked objects hold their memory, so a new command can't take
				// an old address.
				if (FindConsoleObject(*Name) == Object)
				{
					Visitor.ExecuteIfBound(*Name, Object);
				}
			}
			Self.EndUse();
		}

		FObjectMap Objects;
		std::vector<std::unique_ptr<FConsoleCommand>> Parked;
		int32 UseDepth = 0;
	};

	// Defined after FConsoleManager because it calls that class's members.
	bool FConsoleCommand::Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice)
	{
		FConsoleManager& Owner = Manager;
		Owner.BeginUse();
		bool bRan = true;
		if (NoArgs.IsBound())
		{
			NoArgs.Execute();
		}
		else if (WithArgs.IsBound())
		{
			WithArgs.Execute(Args);
		}
		else if (WithWorldArgsAndOutput.IsBound())
		{
			WithWorldArgsAndOutput.Execute(Args, InWorld, OutputDevice);
		}
		else
		{
			bRan = false; // the object its delegate was bound to is gone
		}
		// Nothing of this object is touched from here on: it may have been unregistered and
		// parked, and EndUse may free it.
		Owner.EndUse();
		return bRan;
	}
}

IConsoleManager& IConsoleManager::Get()
{
	// Never destroyed, so that objects ending at process exit can still unregister.
	static FConsoleManager* Manager = new FConsoleManager();
	return *Manager;
}

// Reads one word and leaves Cursor just after it. Quotes are dropped and may sit inside a word:
// a"b c"d gives ab cd. An unclosed quote runs to the end of the input. Cursor must not be null.
FString IConsoleManager::NextConsoleArgument(const TCHAR*& Cursor)
{
	while (FChar::IsWhitespace(*Cursor))
	{
		++Cursor;
	}
	FString Word;
	bool bInQuotes = false;
	while (*Cursor != '\0' && (bInQuotes || !FChar::IsWhitespace(*Cursor)))
	{
		if (*Cursor == '"')
		{
			bInQuotes = !bInQuotes;
		}
		else
		{
			Word.AppendChar(*Cursor);
		}
		++Cursor;
	}
	return Word;
}

TArray<FString> IConsoleManager::SplitConsoleArguments(const TCHAR* Input)
{
	TArray<FString> Args;
	const TCHAR* Cursor = Input ? Input : TEXT("");
	while (true)
	{
		// NextConsoleArgument returns an empty word both for "" and at the end of the input.
		// Skipping whitespace and testing for the terminator here keeps an explicit "" as an
		// argument and adds none for trailing spaces.
		while (FChar::IsWhitespace(*Cursor))
		{
			++Cursor;
		}
		if (*Cursor == '\0')
		{
			break;
		}
		Args.Add(NextConsoleArgument(Cursor));
	}
	return Args;
}
