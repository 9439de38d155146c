/*
 * Implements the lookups over the parsed header model. They are linear searches that return a
 * pointer to the first match inside the model's own vectors, or null, so a result is valid only
 * until that vector changes. Specifier keys match without case, while type names must match
 * exactly.
 */
#include "Model.h"

#include <cctype>

namespace HeaderTool
{

namespace
{

const std::string* FindIn(const std::vector<FSpecifier>& List, std::string_view Key)
{
	for (const FSpecifier& S : List)
	{
		// With duplicate keys the first one wins. A specifier without a value still gives a
		// non-null pointer, to an empty string, so presence must be tested by pointer.
		if (EqualsNoCase(S.Key, Key))
		{
			return &S.Value;
		}
	}
	return nullptr;
}

template <typename T>
const T* FindByName(const std::vector<T>& List, std::string_view Name)
{
	for (const T& Item : List)
	{
		if (Item.Name == Name)
		{
			return &Item;
		}
	}
	return nullptr;
}

} // namespace

const char* AccessKeyword(EAccess Access)
{
	switch (Access)
	{
	case EAccess::Public: return "public";
	case EAccess::Protected: return "protected";
	case EAccess::Private: return "private";
	}
	// Reached only by a value outside the enumerators.
	return "private";
}

bool EqualsNoCase(std::string_view A, std::string_view B)
{
	if (A.size() != B.size())
	{
		return false;
	}
	for (size_t I = 0; I < A.size(); ++I)
	{
		if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
		{
			return false;
		}
	}
	return true;
}

const std::string* FSpecifiers::Find(std::string_view Key) const { return FindIn(Items, Key); }
const std::string* FSpecifiers::FindMeta(std::string_view Key) const { return FindIn(Meta, Key); }

bool FFunctionDecl::HasOutParams() const
{
	for (const FParamDecl& P : Params)
	{
		if (P.bOut)
		{
			return true;
		}
	}
	return false;
}

const FClassDecl* FHeaderModel::FindClass(std::string_view Name) const { return FindByName(Classes, Name); }
const FEnumDecl* FHeaderModel::FindEnum(std::string_view Name) const { return FindByName(Enums, Name); }
const FDelegateDecl* FHeaderModel::FindDelegate(std::string_view Name) const { return FindByName(Delegates, Name); }

} // namespace HeaderTool
