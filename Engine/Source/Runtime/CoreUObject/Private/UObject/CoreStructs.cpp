/*
 * Describes the core math and colour structs to the reflection system. Each VARNOCK_CORE_STRUCT
 * line defines TBaseStructure<Type>::Get, which builds the description on its first call, and a
 * static object that hands Get's address to the compiled-in type registration at start-up.
 * Properties carry a function that turns a struct's address into a member's address.
 */
#include "UObject/CoreStructs.h"
#include "UObject/GeneratedCppIncludes.h"

// FTransform keeps its parts private; reflection reaches them as a friend.
struct FCoreStructsAccess
{
	// C must point at the start of an FTransform; the cast is unchecked.
	static void* Rotation(void* C) { return &static_cast<FTransform*>(C)->Rotation; }
	static void* Translation(void* C) { return &static_cast<FTransform*>(C)->Translation; }
	static void* Scale3D(void* C) { return &static_cast<FTransform*>(C)->Scale3D; }
};

namespace
{
	template <typename T>
	UScriptStruct* MakeCoreStruct(const char* Name, std::initializer_list<FProperty*> Props)
	{
		UScriptStruct* S = NewNativeStruct<T>(Name, "/Script/CoreUObject", nullptr);
		// AddProperty makes the struct the owner of each property, and the order of the list
		// becomes the order in which reflection shows them.
		for (FProperty* P : Props)
		{
			S->AddProperty(P);
		}
		return S;
	}
}

#define VARNOCK_MEMBER(Type, Member) \
	MakeProperty<decltype(Type::Member)>(#Member, CPF_Edit, [](void* C) -> void* { return &static_cast<Type*>(C)->Member; })

// The function-local static builds the struct once, and lets Get be called before the registration
// object below it has been constructed.
#define VARNOCK_CORE_STRUCT(Type, Name, ...) \
	UScriptStruct* TBaseStructure<Type>::Get() \
	{ \
		static UScriptStruct* Struct = MakeCoreStruct<Type>(Name, {__VA_ARGS__}); \
		return Struct; \
	} \
	static FRegisterCompiledInType Z_Register_##Type(&TBaseStructure<Type>::Get);

VARNOCK_CORE_STRUCT(FVector, "Vector", VARNOCK_MEMBER(FVector, X), VARNOCK_MEMBER(FVector, Y), VARNOCK_MEMBER(FVector, Z))
VARNOCK_CORE_STRUCT(FVector2D, "Vector2D", VARNOCK_MEMBER(FVector2D, X), VARNOCK_MEMBER(FVector2D, Y))
VARNOCK_CORE_STRUCT(FIntPoint, "IntPoint", VARNOCK_MEMBER(FIntPoint, X), VARNOCK_MEMBER(FIntPoint, Y))
VARNOCK_CORE_STRUCT(FRotator, "Rotator", VARNOCK_MEMBER(FRotator, Pitch), VARNOCK_MEMBER(FRotator, Yaw), VARNOCK_MEMBER(FRotator, Roll))
VARNOCK_CORE_STRUCT(FQuat, "Quat", VARNOCK_MEMBER(FQuat, X), VARNOCK_MEMBER(FQuat, Y), VARNOCK_MEMBER(FQuat, Z), VARNOCK_MEMBER(FQuat, W))
VARNOCK_CORE_STRUCT(FColor, "Color", VARNOCK_MEMBER(FColor, R), VARNOCK_MEMBER(FColor, G), VARNOCK_MEMBER(FColor, B), VARNOCK_MEMBER(FColor, A))
VARNOCK_CORE_STRUCT(FLinearColor, "LinearColor", VARNOCK_MEMBER(FLinearColor, R), VARNOCK_MEMBER(FLinearColor, G), VARNOCK_MEMBER(FLinearColor, B), VARNOCK_MEMBER(FLinearColor, A))
VARNOCK_CORE_STRUCT(FBox, "Box", VARNOCK_MEMBER(FBox, Min), VARNOCK_MEMBER(FBox, Max), VARNOCK_MEMBER(FBox, IsValid))
VARNOCK_CORE_STRUCT(FBoxSphereBounds, "BoxSphereBounds", VARNOCK_MEMBER(FBoxSphereBounds, Origin), VARNOCK_MEMBER(FBoxSphereBounds, BoxExtent), VARNOCK_MEMBER(FBoxSphereBounds, SphereRadius))
VARNOCK_CORE_STRUCT(FTransform, "Transform",
	MakeProperty<FQuat>("Rotation", CPF_Edit, &FCoreStructsAccess::Rotation),
	MakeProperty<FVector>("Translation", CPF_Edit, &FCoreStructsAccess::Translation),
	MakeProperty<FVector>("Scale3D", CPF_Edit, &FCoreStructsAccess::Scale3D))
