/*
 * Pairs a raw event pointer with a weak source pointer, both null when default-constructed.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

struct FAnimNotifyEvent;
class UObject;

// Which notify of which animation a notify callback is about.
struct FAnimNotifyEventReference
{
	FAnimNotifyEventReference() = default;
	FAnimNotifyEventReference(const FAnimNotifyEvent* InNotify, const UObject* InNotifySource)
		: Notify(InNotify), NotifySource(InNotifySource) {}

	const FAnimNotifyEvent* GetNotify() const { return Notify; }
	// Null once the source object has been destroyed.
	const UObject* GetSourceObject() const { return NotifySource.Get(); }

private:
	// Not owned or tracked: usable only while the event stays at the same address.
	const FAnimNotifyEvent* Notify = nullptr;
	TWeakObjectPtr<const UObject> NotifySource;
};
