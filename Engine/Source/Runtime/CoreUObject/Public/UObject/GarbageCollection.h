#pragma once

#include "UObject/Object.h"

struct FReferenceCollector;

// The collector frees every object that nothing reaches, and every object marked as garbage.
//
// Roots: rooted objects (AddToRoot, TStrongObjectPtr), types and packages, class defaults and
// everything inside types and class defaults (their templates), the objects directly inside a
// named package (loaded assets and a map's world: they go only when marked as garbage), and what
// each FGCObject reports (the engine reports itself, its world and the viewport's widgets).
// From each reached object it follows every reflected reference (object pointers, TObjectPtr,
// arrays, sets, maps and structures of them; weak and soft pointers and delegates are not
// followed), the object's outer (an object keeps its outer alive), and what the object's
// AddReferencedObjects reports.
//
// Garbage: an object marked as garbage goes at the next collection even when it is reached,
// unless rooted, with every object whose outer chain leads to it (a rooted one among them moves
// to the transient package instead). Before any memory goes, each reference that a surviving
// object or holder reports (reflected or through AddReferencedObjects) to a freed object is set
// to null. Weak pointers to a freed object read as none.
//
// Engine code that keeps an object past the call it got it in must either hold it in a reflected
// property, report it (AddReferencedObjects on a UObject, an FGCObject otherwise), or hold it
// weakly. A raw pointer kept anywhere else may be freed under it.
//
// Returns the number of objects freed.
int32 CollectGarbage();
// Objects are marked as garbage and wait to be freed.
bool HasPendingGarbage();
// How many collections have run in this process.
int32 GetGarbageCollectionCount();

// A holder outside the object system (a registry, a test helper) that keeps objects alive: it
// reports them to every collection for as long as it exists.
class FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject&);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
};
