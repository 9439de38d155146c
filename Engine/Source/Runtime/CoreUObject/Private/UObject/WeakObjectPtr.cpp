/*
 * Stores a slot index with the serial it had at assignment and resolves the pair through
 * FUObjectArray on each Get, so a removed object reads as null.
 */
#include "UObject/WeakObjectPtr.h"
#include "UObjectArray.h"

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	if (Object != nullptr && Object->GetUniqueID() != INDEX_NONE)
	{
		ObjectIndex = Object->GetUniqueID();
		ObjectSerialNumber = FUObjectArray::Get().GetSerial(ObjectIndex);
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	if (ObjectIndex == INDEX_NONE)
	{
		return nullptr;
	}
	return FUObjectArray::Get().Resolve(ObjectIndex, ObjectSerialNumber, bEvenIfPendingKill);
}
