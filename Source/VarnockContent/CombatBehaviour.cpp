#include "Behaviour.h"
#include "Gameplay/MeleeWeapon.h"
#include "Gameplay/VarnockCharacter.h"
#include "Animation/AnimInstance.h"
#include "Components/SceneComponent.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"

// The hero's fighting as its blueprints carry it:
// - the hero takes its weapon in hand when it begins play;
// - the attack montages' notifies open the combo window ("ContinueCombo": the next attack may
//   follow) and close it ("ResetCombo": the next attack starts the combo over); an attack cut
//   short resets the combo too;
// - the sword's looks: the blade shown or hidden, the trail while an attack window is open, and
//   a paint splash on whatever the blade hurts.
// The sword blueprint's components are found by name: "Blade" (its mesh, the trail under it),
// "Trail" and "PaintSplash" (particle components; the splash's system is the one spawned on a hit).
namespace
{
	void HeroTakesWeapon(UObject* Self, void*)
	{
		if (AVarnockCharacter* Hero = Cast<AVarnockCharacter>(Self))
		{
			Hero->SpawnWeapon();
		}
	}

	AVarnockCharacter* HeroOf(UObject* AnimInstance)
	{
		UAnimInstance* Anim = Cast<UAnimInstance>(AnimInstance);
		return Anim ? Cast<AVarnockCharacter>(Anim->TryGetPawnOwner()) : nullptr;
	}

	void ComboContinues(UObject* Self, void*)
	{
		if (AVarnockCharacter* Hero = HeroOf(Self))
		{
			Hero->ContinueCombo();
		}
	}

	void ComboResets(UObject* Self, void*)
	{
		if (AVarnockCharacter* Hero = HeroOf(Self))
		{
			Hero->ResetCombo();
		}
	}

	// The hero's combo members, read as its blueprint reads them.
	bool IsAttacking(AVarnockCharacter* Hero)
	{
		static const FName Name(TEXT("bIsAttacking"));
		const FProperty* Property = Hero->GetClass()->FindPropertyByName(Name);
		return Property != nullptr && Property->GetKind() == EPropertyKind::Bool
			&& static_cast<const FBoolProperty*>(Property)->GetPropertyValue_InContainer(Hero);
	}

	const TArray<UAnimMontage*>* AttackMontages(AVarnockCharacter* Hero)
	{
		static const FName Name(TEXT("mAllAttackMontage"));
		const FProperty* Property = Hero->GetClass()->FindPropertyByName(Name);
		return Property ? Property->ContainerPtrToValuePtr<TArray<UAnimMontage*>>(Hero) : nullptr;
	}

	// Every animation update: an attack cut short (the build motion played over it, a stop) never
	// reaches the notify that continues or resets the combo, so the combo is reset here once no
	// attack montage plays any more; otherwise the hero could not attack again.
	void ComboWatch(UObject* Self)
	{
		AVarnockCharacter* Hero = HeroOf(Self);
		if (Hero == nullptr || !IsAttacking(Hero))
		{
			return;
		}
		const TArray<UAnimMontage*>* Montages = AttackMontages(Hero);
		UAnimMontage* Playing = Cast<UAnimInstance>(Self)->GetCurrentActiveMontage();
		if (Montages == nullptr || Playing == nullptr || !Montages->Contains(Playing))
		{
			Hero->ResetCombo();
		}
	}

	// The parameter block of the animation update.
	struct FUpdateParms
	{
		float DeltaTimeX;
	};

	// The hero's animation update: the combo watch, then its movement values and footsteps.
	void HeroAnimationUpdate(UObject* Self, void* Parms)
	{
		ComboWatch(Self);
		AnimateCharacterMovement(Self, static_cast<FUpdateParms*>(Parms)->DeltaTimeX);
	}

	template <typename T>
	T* WeaponPart(UObject* Weapon, const TCHAR* Name)
	{
		AActor* Actor = Cast<AActor>(Weapon);
		if (Actor == nullptr)
		{
			return nullptr;
		}
		const FName PartName(Name);
		for (UActorComponent* Component : Actor->GetComponentsList())
		{
			if (Component != nullptr && Component->GetFName() == PartName)
			{
				return Cast<T>(Component);
			}
		}
		return nullptr;
	}

	// The parameter blocks of the weapon's three events.
	struct FHideBladeParms
	{
		bool Hide;
	};
	struct FTraceParms
	{
		bool TraceOn;
	};
	struct FSplashParms
	{
		AActor* OtherActor;
	};

	void HideBlade(UObject* Self, void* Parms)
	{
		if (USceneComponent* Blade = WeaponPart<USceneComponent>(Self, TEXT("Blade")))
		{
			// The trail hangs under the blade and goes out of sight with it.
			Blade->SetVisibility(!static_cast<FHideBladeParms*>(Parms)->Hide, true);
		}
	}

	void ShowTrail(UObject* Self, void* Parms)
	{
		UNiagaraComponent* Trail = WeaponPart<UNiagaraComponent>(Self, TEXT("Trail"));
		if (Trail == nullptr)
		{
			return;
		}
		if (static_cast<FTraceParms*>(Parms)->TraceOn)
		{
			Trail->Activate(true);
		}
		else
		{
			Trail->Deactivate();
		}
	}

	void PaintSplash(UObject* Self, void* Parms)
	{
		AActor* Hurt = static_cast<FSplashParms*>(Parms)->OtherActor;
		UNiagaraComponent* Splash = WeaponPart<UNiagaraComponent>(Self, TEXT("PaintSplash"));
		if (Hurt == nullptr || !IsValid(Hurt) || Splash == nullptr || Splash->GetAsset() == nullptr)
		{
			return;
		}
		UNiagaraFunctionLibrary::SpawnSystemAtLocation(Self, Splash->GetAsset(), Hurt->GetActorLocation(), Hurt->GetActorRotation());
	}

	FBehaviourRegistrar RegisterTakesWeapon(TEXT("HeroTakesWeapon"), &HeroTakesWeapon);
	FBehaviourRegistrar RegisterComboContinues(TEXT("HeroComboContinues"), &ComboContinues);
	FBehaviourRegistrar RegisterComboResets(TEXT("HeroComboResets"), &ComboResets);
	FBehaviourRegistrar RegisterAnimationUpdate(TEXT("HeroAnimationUpdate"), &HeroAnimationUpdate);
	FBehaviourRegistrar RegisterHideBlade(TEXT("SwordHideBlade"), &HideBlade);
	FBehaviourRegistrar RegisterTrail(TEXT("SwordTrail"), &ShowTrail);
	FBehaviourRegistrar RegisterPaintSplash(TEXT("SwordPaintSplash"), &PaintSplash);
}
