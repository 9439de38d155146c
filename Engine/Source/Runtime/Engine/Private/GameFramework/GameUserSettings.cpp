/*
 * Saves and loads the config properties of a settings object as one section of an ini file.
 * SaveSettings writes a Key=Value line for each property under a section named after the class
 * path, and LoadSettings reads the same form back. Both find the properties by reflection, so a
 * newly marked one takes part with no change here. Problems in the file are gathered and logged as
 * one warning, while the good lines still take effect.
 */
#include "GameFramework/GameUserSettings.h"
#include "Engine/Engine.h"
#include "Misc/Paths.h"
#include "UObject/PropertyTypes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogGameUserSettings, Log, All);

namespace fs = std::filesystem;

namespace
{
	// Config properties in declaration order, the base class's first.
	TArray<FProperty*> GetConfigProperties(const UClass* Class)
	{
		TArray<FProperty*> Out;
		for (FProperty* Property : Class->GetAllProperties())
		{
			if (Property->HasAnyPropertyFlags(CPF_Config))
			{
				Out.Add(Property);
			}
		}
		return Out;
	}

	FProperty* FindConfigProperty(const UClass* Class, const FString& Key)
	{
		FProperty* Property = Class->FindPropertyByName(FName(*Key));
		// A property without the config flag counts as unknown, so the file cannot set it.
		return Property != nullptr && Property->HasAnyPropertyFlags(CPF_Config) ? Property : nullptr;
	}

	bool ReadWholeFile(const FString& File, std::string& Out)
	{
		std::ifstream In(File.ToStdString(), std::ios::binary);
		if (!In)
		{
			return false;
		}
		std::ostringstream Buffer;
		Buffer << In.rdbuf();
		if (In.bad())
		{
			return false;
		}
		Out = Buffer.str();
		return true;
	}

	// Writes Text to File through a temporary file beside it and a rename, so that File is
	// either the old one or the new one, never a part of either.
	bool WriteFileAtomically(const FString& File, const std::string& Text, FString& OutError)
	{
		std::error_code Ec;
		const fs::path Target(File.ToStdString());
		if (Target.has_parent_path())
		{
			fs::create_directories(Target.parent_path(), Ec);
			if (Ec)
			{
				OutError = FString::Printf(TEXT("cannot make the folder %s: %s"), Target.parent_path().c_str(), Ec.message().c_str());
				return false;
			}
		}
		// The rename is atomic only within one file system, hence the same folder. The process id
		// keeps two running games from writing the same temporary file.
		const std::string Temp = Target.string() + ".tmp." + std::to_string(getpid());
		FILE* Out = std::fopen(Temp.c_str(), "wb");
		if (Out == nullptr)
		{
			OutError = FString::Printf(TEXT("cannot write %s: %s"), Temp.c_str(), std::strerror(errno));
			return false;
		}
		bool bWritten = std::fwrite(Text.data(), 1, Text.size(), Out) == Text.size();
		// The call stands before bWritten in each of these lines, so it runs even after a failure;
		// otherwise the file could stay open.
		bWritten = std::fflush(Out) == 0 && bWritten;
		// The data must reach the disk before the rename, or a power cut could leave an empty file
		// under the final name.
		bWritten = fsync(fileno(Out)) == 0 && bWritten;
		const int WriteErrno = errno;
		bWritten = std::fclose(Out) == 0 && bWritten;
		if (!bWritten)
		{
			OutError = FString::Printf(TEXT("cannot write %s: %s"), Temp.c_str(), std::strerror(WriteErrno));
			fs::remove(Temp, Ec);
			return false;
		}
		fs::rename(Temp, Target, Ec);
		if (Ec)
		{
			// The message is built first because the removal below overwrites Ec.
			OutError = FString::Printf(TEXT("cannot replace %s: %s"), *File, Ec.message().c_str());
			fs::remove(Temp, Ec);
			return false;
		}
		return true;
	}
}

UGameUserSettings::UGameUserSettings()
{
}

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
	return GEngine != nullptr ? GEngine->GetGameUserSettings() : nullptr;
}

FString UGameUserSettings::GetSettingsFilePath() const
{
	const FName ConfigName = GetClass()->ClassConfigName;
	const FString FileName = ConfigName.IsNone() ? FString(TEXT("GameUserSettings")) : ConfigName.ToString();
	return FPaths::ProjectSavedDir() + TEXT("Config/") + FileName + TEXT(".ini");
}

FString UGameUserSettings::GetSectionName() const
{
	return GetClass()->GetPathName();
}

void UGameUserSettings::SaveSettings()
{
	std::string Text = "; The player's settings, written by the game. Unknown keys are ignored.\n";
	Text += "[" + GetSectionName().ToStdString() + "]\n";
	for (const FProperty* Property : GetConfigProperties(GetClass()))
	{
		FString Value = Property->ExportText_InContainer(this);
		// One value per line: a line break inside a value would end it early.
		Value.ReplaceInline(TEXT("\n"), TEXT(" "));
		Value.ReplaceInline(TEXT("\r"), TEXT(" "));
		Text += Property->GetName().ToStdString() + "=" + Value.ToStdString() + "\n";
	}
	const FString File = GetSettingsFilePath();
	FString Error;
	if (!WriteFileAtomically(File, Text, Error))
	{
		VN_LOG(LogGameUserSettings, Error, TEXT("The settings were not saved: %s"), *Error);
		// A failed save is only logged, and NumSaves counts just the completed ones.
		return;
	}
	++NumSaves;
}

void UGameUserSettings::LoadSettings(bool bForceReload)
{
	UClass* Class = GetClass();
	if (bForceReload)
	{
		// Resetting first gives keys that the file lacks their default. Without bForceReload they
		// keep the object's current value.
		const UObject* Defaults = Class->GetDefaultObject();
		for (const FProperty* Property : GetConfigProperties(Class))
		{
			Property->CopyCompleteValue_InContainer(this, Property->ContainerPtrToValuePtr(Defaults));
		}
	}

	const FString File = GetSettingsFilePath();
	std::error_code Ec;
	// No file yet is normal and not reported. The error code form does not throw, and a failed
	// check counts as no file.
	if (!fs::exists(File.ToStdString(), Ec))
	{
		return;
	}
	std::string Contents;
	TArray<FString> Problems;
	// On Linux a folder can be opened as a stream, so it is tested for separately.
	if (!ReadWholeFile(File, Contents) || fs::is_directory(File.ToStdString(), Ec))
	{
		Problems.Add(TEXT("the file cannot be read"));
	}
	else if (Contents.find('\0') != std::string::npos)
	{
		Problems.Add(TEXT("the file is not text"));
	}
	else
	{
		const FString Section = GetSectionName();
		bool bInOwnSection = false;
		TArray<FString> Lines;
		// Empty lines are kept, so that Index + 1 is the true line number in the messages.
		FString(MoveTemp(Contents)).ParseIntoArray(Lines, TEXT("\n"), false);
		for (int32 Index = 0; Index < Lines.Num(); ++Index)
		{
			// Trimming also removes the carriage return that Windows line ends leave behind.
			const FString Line = Lines[Index].TrimStartAndEnd();
			if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
			{
				continue;
			}
			if (Line.StartsWith(TEXT("[")))
			{
				if (!Line.EndsWith(TEXT("]")))
				{
					Problems.Add(FString::Printf(TEXT("line %d: an unclosed section name"), Index + 1));
					// After a broken header the owner of the next lines is unknown, so they are
					// skipped until a good header comes.
					bInOwnSection = false;
					continue;
				}
				bInOwnSection = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd().Equals(Section);
				continue;
			}
			FString Key, Value;
			// The split is at the first equals sign, so a value may contain more of them. This
			// test comes before the section test, so a malformed line is reported in other
			// sections too.
			if (!Line.Split(TEXT("="), &Key, &Value))
			{
				Problems.Add(FString::Printf(TEXT("line %d: not a setting"), Index + 1));
				continue;
			}
			if (!bInOwnSection)
			{
				continue;
			}
			Key.TrimStartAndEndInline();
			FProperty* Property = FindConfigProperty(Class, Key);
			if (Property == nullptr)
			{
				continue;
			}
			FString Error;
			// A value that cannot be read is noted, and the loop goes on with the next line.
			if (!Property->ImportText_InContainer(*Value.TrimStartAndEnd(), this, &Error))
			{
				Problems.Add(FString::Printf(TEXT("line %d: %s: %s"), Index + 1, *Key, *Error));
			}
		}
	}
	if (Problems.Num() > 0)
	{
		// Only the first problem is spelled out: three of them print the first and ", and 2 more".
		VN_LOG(LogGameUserSettings, Warning, TEXT("Saved settings %s could not all be read (%s%s); the defaults stand in for what could not be read, and the next save replaces the file."),
			*File, *Problems[0], Problems.Num() > 1 ? *FString::Printf(TEXT(", and %d more"), Problems.Num() - 1) : TEXT(""));
	}
}
