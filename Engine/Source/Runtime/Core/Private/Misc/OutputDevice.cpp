/*
 * Formats printf-style text of any length for a device's Serialize, with devices that write
 * flushed lines to stdout and stderr.
 */
#include "Misc/OutputDevice.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void FOutputDevice::Logf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	va_list Copy;
	// Measuring uses up a va_list, so it gets the copy and Args stays fresh for the real pass.
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
	va_end(Copy);
	std::vector<char> Buffer(Needed > 0 ? size_t(Needed) + 1 : 1, '\0');
	if (Needed > 0)
	{
		std::vsnprintf(Buffer.data(), Buffer.size(), Format, Args);
	}
	va_end(Args);
	Serialize(Buffer.data());
}

void FOutputDeviceStdOut::Serialize(const TCHAR* Text)
{
	std::fputs(Text, stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);
}

void FOutputDeviceStdErr::Serialize(const TCHAR* Text)
{
	std::fputs(Text, stderr);
	std::fputc('\n', stderr);
	std::fflush(stderr);
}

FOutputDevice* GetStdOutDevice()
{
	static FOutputDeviceStdOut Device;
	return &Device;
}
