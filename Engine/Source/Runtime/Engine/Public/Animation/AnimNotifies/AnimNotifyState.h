#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Animation/AnimNotifyQueue.h"
#include "AnimNotifyState.generated.h"

class USkeletalMeshComponent;
class UAnimSequenceBase;

// A window of an animation: NotifyBegin when playback enters it, NotifyTick on every animation
// update inside it, NotifyEnd when playback leaves it (or the animation stops). One notify object
// belongs to its animation and serves every mesh that plays it: MeshComp says which.
UCLASS(Abstract)
class UAnimNotifyState : public UObject
{
	GENERATED_BODY()

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration, const FAnimNotifyEventReference& EventReference) {}
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime, const FAnimNotifyEventReference& EventReference) {}
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) {}

	virtual FString GetNotifyName() const { return GetClass()->GetName(); }
};
