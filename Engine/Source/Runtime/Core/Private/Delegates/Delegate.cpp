#include "Delegates/Delegate.h"

uint64 FDelegateHandle::GenerateNewID()
{
	// Handles are only compared, never persisted; zero is reserved for "no handle".
	static uint64 NextID = 0;
	return ++NextID;
}
