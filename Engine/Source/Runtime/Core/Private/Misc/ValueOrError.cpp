/*
 * Formats an error as its message, prefixed by its place if set.
 */
#include "Misc/ValueOrError.h"

FString FError::ToString() const
{
	return Place.IsEmpty() ? Message : Place + TEXT(": ") + Message;
}
