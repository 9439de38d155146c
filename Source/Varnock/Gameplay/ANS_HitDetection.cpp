/*
 * Forwards the begin, tick and end of an animation's attack window to the actor that owns the
 * animated mesh. Each callback resolves that actor afresh through ResolveAttacker, and does
 * nothing beyond its base call when the result is null.
 */
#include "Gameplay/ANS_HitDetection.h"
#include "Gameplay/Attacker.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"

UObject* UANS_HitDetection::ResolveAttacker(USkeletalMeshComponent* MeshComp)
{
	// The notify belongs to the animation and serves every mesh playing it, so each callback
	// works on the owner of its own mesh.
	AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
	// GetInterfaceAddress finds native implementations only, so an actor whose blueprint alone
	// adds the interface is passed over.
	if (!IsValid(Owner) || Owner->GetInterfaceAddress(UAttacker::StaticClass()) == nullptr)
	{
		return nullptr;
	}
	// The callbacks use the returned pointer and not this field, which another mesh playing the
	// same notify would overwrite.
	ownerAttacker = Owner;
	return Owner;
}

void UANS_HitDetection::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	if (UObject* Attacker = ResolveAttacker(MeshComp))
	{
		// The Execute_ form reaches a blueprint override as well as the native implementation.
		IAttacker::Execute_StartAttackEvent(Attacker);
	}
}

void UANS_HitDetection::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime, const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
	if (UObject* Attacker = ResolveAttacker(MeshComp))
	{
		IAttacker::Execute_HitDetect(Attacker, SocketForAttack, radius, bDrawHitZone);
	}
}

void UANS_HitDetection::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyEnd(MeshComp, Animation, EventReference);
	if (UObject* Attacker = ResolveAttacker(MeshComp))
	{
		IAttacker::Execute_EndAttack(Attacker);
	}
}
