#pragma once

// What the combat tests share: a listener for the health and death events, reflected access to
// protected health values, the enemy class the attack sphere looks for, and a log of events.

#include "TestWorld.h"
#include "Gameplay/CharacterBase.h"
#include "Gameplay/Enemy.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GeneratedCppIncludes.h"

namespace CombatTest
{
	// Everything the listener and the overrides saw, in order.
	inline TArray<FString>& Log()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	// A reflected member, protected or not, by name.
	template <typename T>
	T& Property(UObject* Object, const TCHAR* Name)
	{
		FProperty* P = Object->GetClass()->FindPropertyByName(FName(Name));
		check(P != nullptr);
		return *P->ContainerPtrToValuePtr<T>(Object);
	}

	inline int32& IntProperty(UObject* Object, const TCHAR* Name)
	{
		return Property<int32>(Object, Name);
	}

	inline void SetHealth(UObject* Object, int32 Current, int32 Max)
	{
		IntProperty(Object, TEXT("CurrentHp")) = Current;
		IntProperty(Object, TEXT("MaxHp")) = Max;
	}

	// A blueprint-made object whose functions log the death, health and damage events.
	struct FHpParms { float Percentage; int32 MaxHp; };
	struct FDeathParms { const AActor* DeadActor; };
	struct FDamageParms { int32 damage; };

	inline UClass* ListenerClass()
	{
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_CombatListener"));
			UFunction* Hp = NewNativeFunction(C, "OnHp", FUNC_Native, [](UObject*, void* P) {
				const FHpParms& Parms = *static_cast<FHpParms*>(P);
				Log().Add(FString::Printf(TEXT("Hp %.2f %d"), Parms.Percentage, Parms.MaxHp));
			}, sizeof(FHpParms), alignof(FHpParms), [](void* P) { new (P) FHpParms{}; }, [](void*) {});
			Hp->AddProperty(MakeProperty<float>("Percentage", CPF_Parm, [](void* P) -> void* { return &static_cast<FHpParms*>(P)->Percentage; }));
			Hp->AddProperty(MakeProperty<int32>("MaxHp", CPF_Parm, [](void* P) -> void* { return &static_cast<FHpParms*>(P)->MaxHp; }));
			UFunction* Death = NewNativeFunction(C, "OnDeath", FUNC_Native, [](UObject*, void* P) {
				const AActor* Dead = static_cast<FDeathParms*>(P)->DeadActor;
				Log().Add(FString::Printf(TEXT("Died %s"), Dead ? *Dead->GetName() : TEXT("none")));
			}, sizeof(FDeathParms), alignof(FDeathParms), [](void* P) { new (P) FDeathParms{}; }, [](void*) {});
			Death->AddProperty(MakeProperty<const AActor*>("DeadActor", CPF_Parm, [](void* P) -> void* { return &static_cast<FDeathParms*>(P)->DeadActor; }));
			UFunction* Damage = NewNativeFunction(C, "OnDamage", FUNC_Native, [](UObject*, void* P) {
				Log().Add(FString::Printf(TEXT("Damage %d"), static_cast<FDamageParms*>(P)->damage));
			}, sizeof(FDamageParms), alignof(FDamageParms), [](void* P) { new (P) FDamageParms{}; }, [](void*) {});
			Damage->AddProperty(MakeProperty<int32>("damage", CPF_Parm, [](void* P) -> void* { return &static_cast<FDamageParms*>(P)->damage; }));
			return C;
		}();
		return Class;
	}

	inline UObject* NewListener()
	{
		Log().Reset();
		return NewObject<UObject>(GetTransientPackage(), ListenerClass());
	}

	template <typename DelegateType>
	void Listen(DelegateType& Delegate, UObject* Listener, const TCHAR* Function)
	{
		FScriptDelegate D;
		D.BindUFunction(Listener, FName(Function));
		Delegate.AddUnique(D);
	}

	// The class the attack sphere hurts.
	inline UClass* EnemyClass()
	{
		return AEnemy::StaticClass();
	}
}
