/*
 * Turns asset paths, as written in constructors, into class paths, and logs lookups that failed.
 */
#include "UObject/ConstructorHelpers.h"

DEFINE_LOG_CATEGORY_STATIC(LogConstructorHelpers, Log, All);

FString ConstructorHelpers::NormalizeClassPath(const FString& Path)
{
	FString Clean = Path;
	const int32 Quote = Clean.Find(TEXT("'"));
	if (Quote != INDEX_NONE && Clean.EndsWith(TEXT("'")))
	{
		Clean = Clean.Mid(Quote + 1, Clean.Len() - Quote - 2);
	}
	if (!Clean.StartsWith(TEXT("/Game/")) || Clean.EndsWith(TEXT("_C")))
	{
		return Clean;
	}
	// Class'/Game/A/B.B' has lost its prefix and quotes by now; split and rejoined, it becomes
	// /Game/A/B.B_C.
	FString Package, Object;
	SplitObjectPath(Clean, Package, Object);
	return Package + TEXT(".") + Object + TEXT("_C");
}

void ConstructorHelpers::FailedToFind(const TCHAR* ObjectToFind)
{
	VN_LOG(LogConstructorHelpers, Error, TEXT("CDO Constructor: Failed to find %s"), ObjectToFind);
}
