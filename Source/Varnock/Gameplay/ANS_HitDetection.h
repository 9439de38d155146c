#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "ANS_HitDetection.generated.h"

// The attack window that content places on attack montages: StartAttackEvent when it opens,
// HitDetect on every animation tick inside it, EndAttack when it closes, each raised on the
// attacker that owns the mesh playing the window.
UCLASS()
class UANS_HitDetection : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration, const FAnimNotifyEventReference& EventReference) override;
	void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime, const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;

protected:
	UPROPERTY(EditAnywhere)
	bool bDrawHitZone = false;

	UPROPERTY(EditAnywhere)
	float radius = 0.0f;

	UPROPERTY(EditAnywhere)
	FName SocketForAttack;

	// The last attacker a callback resolved.
	UPROPERTY()
	TWeakObjectPtr<UObject> ownerAttacker;

private:
	// The owner of the mesh when it implements IAttacker natively, else null; remembered in
	// ownerAttacker when found.
	UObject* ResolveAttacker(USkeletalMeshComponent* MeshComp);
};
