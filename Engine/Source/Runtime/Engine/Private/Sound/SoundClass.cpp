#include "Sound/SoundClass.h"

float USoundClass::GetVolume() const
{
	// Classes nest a few deep; a loop made by content stops where it closes.
	constexpr int32 MaxDepth = 16;
	const USoundClass* Seen[MaxDepth];
	int32 Depth = 0;
	float Product = 1.0f;
	for (const USoundClass* Class = this; Class != nullptr && Depth < MaxDepth; Class = Class->ParentClass)
	{
		for (int32 I = 0; I < Depth; ++I)
		{
			if (Seen[I] == Class)
			{
				return Product;
			}
		}
		Seen[Depth++] = Class;
		Product *= Class->Volume;
	}
	return Product;
}
