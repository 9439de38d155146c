/*
 * Starts the component with collision off and swaps its sprite by plain assignment.
 */
#include "PaperSpriteComponent.h"
#include "Materials/MaterialInterface.h"

UPaperSpriteComponent::UPaperSpriteComponent()
{
	CollisionEnabled = ECollisionEnabled::NoCollision;
}

bool UPaperSpriteComponent::SetSprite(UPaperSprite* NewSprite)
{
	SourceSprite = NewSprite;
	return true;
}
