#pragma once

#include "CoreTypes.h"
#include "Containers/StringType.h"
#include "Containers/Array.h"

// Somewhere text goes: the log, a console's answer, a string for a test.
class FOutputDevice
{
public:
	virtual ~FOutputDevice() = default;
	virtual void Serialize(const TCHAR* Text) = 0;
	void Log(const FString& Text) { Serialize(*Text); }
	void Log(const TCHAR* Text) { Serialize(Text); }
	void Logf(const TCHAR* Format, ...);
};

class FOutputDeviceNull : public FOutputDevice
{
public:
	void Serialize(const TCHAR*) override {}
};

// Keeps every line it is given.
class FStringOutputDevice : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text) override { Lines.Add(FString(Text)); }
	FString Joined() const { return FString::Join(Lines, TEXT("\n")); }
	TArray<FString> Lines;
};

// Standard output, one line per message.
class FOutputDeviceStdOut : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text) override;
};

// Standard error.
class FOutputDeviceStdErr : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text) override;
};

FOutputDevice* GetStdOutDevice();
