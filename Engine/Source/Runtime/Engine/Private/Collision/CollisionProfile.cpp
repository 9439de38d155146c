/*
 * Looks up collision profiles by name, first among built-in and registered ones, then in the
 * project's configuration.
 */
#include "Engine/CollisionProfile.h"
#include "Content/ContentLoader.h"

#include <unordered_map>

namespace
{
	std::unordered_map<uint32, FCollisionProfile>& Profiles()
	{
		// Built on first use and never freed, so it can be used during static start-up and
		// shutdown alike.
		static auto* Map = []() {
			auto* M = new std::unordered_map<uint32, FCollisionProfile>();
			auto Add = [M](const TCHAR* Name, ECollisionEnabled::Type Enabled, ECollisionChannel Type, ECollisionResponse Response) {
				FCollisionProfile P;
				P.Name = FName(Name);
				P.CollisionEnabled = Enabled;
				P.ObjectType = Type;
				P.DefaultResponse = Response;
				(*M)[GetTypeHash(P.Name)] = P;
			};
			Add(TEXT("NoCollision"), ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore);
			Add(TEXT("BlockAll"), ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block);
			Add(TEXT("BlockAllDynamic"), ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block);
			Add(TEXT("OverlapAll"), ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap);
			Add(TEXT("OverlapAllDynamic"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap);
			Add(TEXT("Pawn"), ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECR_Block);
			return M;
		}();
		return *Map;
	}
}

void FCollisionProfile::Register(const FCollisionProfile& Profile)
{
	// Registering a name again replaces its profile, built-in ones included.
	Profiles()[GetTypeHash(Profile.Name)] = Profile;
}

const FCollisionProfile* FCollisionProfile::Find(FName Name)
{
	auto Found = Profiles().find(GetTypeHash(Name));
	// The key is only a hash, so the name is compared as well, lest another name with the same
	// hash be returned.
	if (Found != Profiles().end() && Found->second.Name == Name)
	{
		return &Found->second;
	}
	// Reached only for names not registered, so a registered profile hides a project one. The
	// pointer returned goes into the stored data and is not a copy.
	for (const FCollisionProfile& Project : Content::GetProjectConfig().CollisionProfiles)
	{
		if (Project.Name == Name)
		{
			return &Project;
		}
	}
	return nullptr;
}
