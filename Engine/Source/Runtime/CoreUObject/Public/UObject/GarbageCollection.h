#pragma once

#include "UObject/Object.h"

// Frees every object marked as garbage (unless rooted), with every object inside it (its
// subobjects and anything else whose outer chain leads to it). Before any memory goes, each
// reflected reference that points at a freed object is cleared. Returns the number freed.
int32 CollectGarbage();
// Objects are waiting to be freed.
bool HasPendingGarbage();
