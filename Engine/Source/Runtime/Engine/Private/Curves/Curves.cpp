/*
 * Evaluates keyed curves, keeps tables of them, and builds the curve assets from JSON. The asset
 * factories are registered during static initialisation; each one checks the root's fields, makes
 * its object and passes every curve to ParseCurve, which goes through ParseKeys to
 * FRichCurve::AddKey. AddKey keeps the keys sorted by time, and Eval relies on that order to find
 * the segment it interpolates. A curve table owns its curves through raw pointers and deletes them
 * when it is emptied or destroyed.
 */
#include "Curves/RichCurve.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveLinearColor.h"
#include "Engine/CurveTable.h"
#include "Content/ContentLoader.h"
#include "UObject/Package.h"

#include <nlohmann/json.hpp>

DEFINE_LOG_CATEGORY_STATIC(LogCurves, Log, All);

// Keeps Keys in ascending time with one key per time. With keys at 0, 1 and 3, a key at 2 goes in
// at index 2, while a key at 1 replaces the old one, mode included.
void FRichCurve::AddKey(float InTime, float InValue, ERichCurveInterpMode InMode)
{
	int32 Index = 0;
	while (Index < Keys.Num() && Keys[Index].Time < InTime)
	{
		++Index;
	}
	if (Index < Keys.Num() && Keys[Index].Time == InTime)
	{
		Keys[Index] = FRichCurveKey(InTime, InValue, InMode);
		return;
	}
	Keys.Insert(FRichCurveKey(InTime, InValue, InMode), Index);
}

// Before the first key and after the last, the value of that end key is held; nothing is
// extrapolated.
float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 Num = Keys.Num();
	if (Num == 0)
	{
		// Without keys the curve's own DefaultValue wins, and the caller's default counts only
		// while that is unset.
		return DefaultValue == VN_MAX_FLT_CURVE_UNSET ? InDefaultValue : DefaultValue;
	}
	if (Num == 1 || InTime <= Keys[0].Time)
	{
		return Keys[0].Value;
	}
	if (InTime >= Keys[Num - 1].Time)
	{
		return Keys[Num - 1].Value;
	}
	int32 Left = 0;
	// Left + 1 stays in range because InTime is below the last key's time here. A time exactly on
	// a key selects the segment that starts there.
	while (Keys[Left + 1].Time <= InTime)
	{
		++Left;
	}
	const FRichCurveKey& A = Keys[Left];
	const FRichCurveKey& B = Keys[Left + 1];
	const float Span = B.Time - A.Time;
	// For keys at 1 and 3, a time of 1.5 gives 0.5 / 2 = 0.25. The test keeps two keys with equal
	// times from dividing by zero.
	const float Alpha = Span > 0.0f ? (InTime - A.Time) / Span : 0.0f;
	// The key on the left decides how the whole segment up to the next key is interpolated.
	switch (A.InterpMode.GetValue())
	{
	case RCIM_Constant:
	case RCIM_None:
		return A.Value;
	case RCIM_Cubic:
	{
		// Tangents (value per second) from the neighbours; flat at the curve's ends.
		auto Tangent = [this, Num](int32 I) {
			if (I <= 0 || I >= Num - 1)
			{
				return 0.0f;
			}
			const float Dt = Keys[I + 1].Time - Keys[I - 1].Time;
			return Dt > 0.0f ? (Keys[I + 1].Value - Keys[I - 1].Value) / Dt : 0.0f;
		};
		// CubicInterp wants tangents over the 0 to 1 range of Alpha, hence the factor Span. With
		// keys (0, 0), (1, 2) and (3, 6), the middle tangent is 6 / 3 = 2 per second, and in the
		// segment from 1 to 3 it is passed as 2 * 2 = 4.
		return FMath::CubicInterp(A.Value, Tangent(Left) * Span, B.Value, Tangent(Left + 1) * Span, Alpha);
	}
	case RCIM_Linear:
	default:
		return A.Value + Alpha * (B.Value - A.Value);
	}
}

// Channels without keys or a default of their own fall back to 0 for colour and 1 for alpha, which
// gives opaque black.
FLinearColor UCurveLinearColor::GetUnadjustedLinearColorValue(float InTime) const
{
	return FLinearColor(FloatCurves[0].Eval(InTime, 0.0f), FloatCurves[1].Eval(InTime, 0.0f), FloatCurves[2].Eval(InTime, 0.0f),
		FloatCurves[3].Eval(InTime, 1.0f));
}

UCurveTable::~UCurveTable()
{
	EmptyTable();
}

// The table keeps ownership of the curve returned, and the pointer is good only until EmptyTable.
// A missing row gives null, with a warning if asked for.
FRichCurve* UCurveTable::FindRichCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound) const
{
	if (FRichCurve* const* Found = RowMap.Find(RowName))
	{
		return *Found;
	}
	if (bWarnIfNotFound)
	{
		VN_LOG(LogCurves, Warning, TEXT("%s: curve table %s has no row '%s'"), *ContextString, *GetName(), *RowName.ToString());
	}
	return nullptr;
}

FRealCurve* UCurveTable::FindCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound) const
{
	return FindRichCurve(RowName, ContextString, bWarnIfNotFound);
}

// Returns the curve already there if the row exists, with its keys intact. The map stores
// pointers, so the reference stays good while further rows are added.
FRichCurve& UCurveTable::AddRichCurve(FName RowName)
{
	if (FRichCurve* const* Found = RowMap.Find(RowName))
	{
		return **Found;
	}
	FRichCurve* Curve = new FRichCurve();
	RowMap.Add(RowName, Curve);
	return *Curve;
}

// Leaves every curve pointer or reference handed out earlier dangling.
void UCurveTable::EmptyTable()
{
	for (auto& Pair : RowMap)
	{
		delete Pair.Value;
	}
	RowMap.Empty();
}

TArray<FName> UCurveTable::GetRowNames() const
{
	TArray<FName> Names;
	for (const auto& Pair : RowMap)
	{
		Names.Add(Pair.Key);
	}
	return Names;
}

// ---------------------------------------------------------------------------------------------
// Content: curve assets have a JSON form of their own.

namespace
{
	using Content::FJson;
	using Content::FJsonImportError;

	// The result is false every time, so that a bool parser can fail in one return statement. The
	// factories return pointers and so return null separately.
	bool Fail(FJsonImportError& OutError, const FString& Place, const FString& Message)
	{
		OutError.Place = Place;
		OutError.Message = Message;
		return false;
	}

	// A value that is not a string ends at the same error as an unknown word, and OutMode is then
	// left alone.
	bool ParseInterp(const FJson& Json, const FString& Place, ERichCurveInterpMode& OutMode, FJsonImportError& OutError)
	{
		const FString Text = Json.is_string() ? FString(Json.get<std::string>().c_str()) : FString();
		if (Text == TEXT("Linear")) { OutMode = RCIM_Linear; return true; }
		if (Text == TEXT("Constant")) { OutMode = RCIM_Constant; return true; }
		if (Text == TEXT("Cubic")) { OutMode = RCIM_Cubic; return true; }
		return Fail(OutError, Place, TEXT("expected \"Linear\", \"Constant\" or \"Cubic\""));
	}

	// Mode applies to keys that name none themselves. Keys may come in any order, since AddKey
	// sorts them, and of two with the same time the later one stays. After a failure Out keeps the
	// keys read so far.
	bool ParseKeys(const FJson& Keys, const FString& Place, ERichCurveInterpMode Mode, FRichCurve& Out, FJsonImportError& OutError)
	{
		if (!Keys.is_array())
		{
			return Fail(OutError, Place, TEXT("expected an array of keys"));
		}
		for (size_t I = 0; I < Keys.size(); ++I)
		{
			const FString KeyPlace = FString::Printf(TEXT("%s[%d]"), *Place, int32(I));
			const FJson& Key = Keys[I];
			ERichCurveInterpMode KeyMode = Mode;
			float Time = 0.0f;
			float Value = 0.0f;
			// The short form has no room for a mode: in [[0, 1], {"Time": 2, "Value": 5, "Interp":
			// "Constant"}] the first key takes Mode and only the second is constant.
			if (Key.is_array() && Key.size() == 2 && Key[0].is_number() && Key[1].is_number())
			{
				Time = Key[0].get<float>();
				Value = Key[1].get<float>();
			}
			else if (Key.is_object() && Key.contains("Time") && Key.contains("Value") && Key["Time"].is_number() && Key["Value"].is_number())
			{
				for (auto It = Key.begin(); It != Key.end(); ++It)
				{
					const FString Name(It.key().c_str());
					if (Name != TEXT("Time") && Name != TEXT("Value") && Name != TEXT("Interp") && !Content::IsCommentKey(Name))
					{
						return Fail(OutError, KeyPlace + TEXT(".") + Name, TEXT("unknown key field"));
					}
				}
				Time = Key["Time"].get<float>();
				Value = Key["Value"].get<float>();
				if (Key.contains("Interp") && !ParseInterp(Key["Interp"], KeyPlace + TEXT(".Interp"), KeyMode, OutError))
				{
					return false;
				}
			}
			else
			{
				return Fail(OutError, KeyPlace, TEXT("expected [time, value] or {\"Time\": t, \"Value\": v}"));
			}
			Out.AddKey(Time, Value, KeyMode);
		}
		return true;
	}

	// A curve: an array of keys, or {"Keys": [...], "Interp": mode, "DefaultValue": v}.
	bool ParseCurve(const FJson& Json, const FString& Place, FRichCurve& Out, FJsonImportError& OutError)
	{
		// A bare array cannot state a mode for the curve, so its keys are linear unless they say
		// otherwise.
		if (Json.is_array())
		{
			return ParseKeys(Json, Place, RCIM_Linear, Out, OutError);
		}
		if (!Json.is_object())
		{
			return Fail(OutError, Place, TEXT("expected an array of keys or an object with \"Keys\""));
		}
		ERichCurveInterpMode Mode = RCIM_Linear;
		for (auto It = Json.begin(); It != Json.end(); ++It)
		{
			const FString Name(It.key().c_str());
			if (Name != TEXT("Keys") && Name != TEXT("Interp") && Name != TEXT("DefaultValue") && !Content::IsCommentKey(Name))
			{
				return Fail(OutError, Place + TEXT(".") + Name, TEXT("unknown curve field"));
			}
		}
		// Read before the keys, because ParseKeys needs it as their default mode.
		if (Json.contains("Interp") && !ParseInterp(Json["Interp"], Place + TEXT(".Interp"), Mode, OutError))
		{
			return false;
		}
		if (Json.contains("DefaultValue"))
		{
			if (!Json["DefaultValue"].is_number())
			{
				return Fail(OutError, Place + TEXT(".DefaultValue"), TEXT("expected a number"));
			}
			Out.DefaultValue = Json["DefaultValue"].get<float>();
		}
		// Keys may be missing: the curve then has none and Eval answers with its default.
		return !Json.contains("Keys") || ParseKeys(Json["Keys"], Place + TEXT(".Keys"), Mode, Out, OutError);
	}

	bool CheckFields(const FJson& Root, std::initializer_list<const char*> Allowed, FJsonImportError& OutError)
	{
		for (auto It = Root.begin(); It != Root.end(); ++It)
		{
			bool bKnown = Content::IsCommentKey(FString(It.key().c_str()));
			for (const char* Name : Allowed)
			{
				bKnown = bKnown || It.key() == Name;
			}
			if (!bKnown)
			{
				return Fail(OutError, FString(It.key().c_str()), TEXT("unknown field"));
			}
		}
		return true;
	}

	// Null means failure with OutError filled in. A table already made by then stays in Package;
	// it is not removed here.
	UObject* MakeCurveTable(UPackage* Package, FName Name, const FJson& Root, FJsonImportError& OutError)
	{
		if (!CheckFields(Root, {"Class", "Rows"}, OutError))
		{
			return nullptr;
		}
		UCurveTable* Table = NewObject<UCurveTable>(Package, UCurveTable::StaticClass(), Name, RF_Public);
		if (!Root.contains("Rows"))
		{
			return Table;
		}
		const FJson& Rows = Root["Rows"];
		if (!Rows.is_object())
		{
			Fail(OutError, TEXT("Rows"), TEXT("expected an object of named curves"));
			return nullptr;
		}
		for (auto It = Rows.begin(); It != Rows.end(); ++It)
		{
			const FString RowName(It.key().c_str());
			if (Content::IsCommentKey(RowName))
			{
				continue;
			}
			const FString Place = TEXT("Rows.") + RowName;
			// AddRichCurve would return the existing curve and the keys of both rows would mix, so
			// a repeated name has to be caught first.
			if (Table->FindRichCurve(FName(*RowName), FString(), false) != nullptr)
			{
				Fail(OutError, Place, TEXT("a row of that name is there already"));
				return nullptr;
			}
			if (!ParseCurve(It.value(), Place, Table->AddRichCurve(FName(*RowName)), OutError))
			{
				return nullptr;
			}
		}
		return Table;
	}

	UObject* MakeCurveFloat(UPackage* Package, FName Name, const FJson& Root, FJsonImportError& OutError)
	{
		if (!CheckFields(Root, {"Class", "Keys", "Interp", "DefaultValue"}, OutError))
		{
			return nullptr;
		}
		UCurveFloat* Curve = NewObject<UCurveFloat>(Package, UCurveFloat::StaticClass(), Name, RF_Public);
		// The asset's root doubles as its curve object. ParseCurve refuses fields it does not
		// know, so Class is taken out of a copy first.
		FJson Body = Root;
		Body.erase("Class");
		return ParseCurve(Body, FString(), Curve->FloatCurve, OutError) ? Curve : nullptr;
	}

	UObject* MakeCurveLinearColor(UPackage* Package, FName Name, const FJson& Root, FJsonImportError& OutError)
	{
		if (!CheckFields(Root, {"Class", "R", "G", "B", "A"}, OutError))
		{
			return nullptr;
		}
		UCurveLinearColor* Curve = NewObject<UCurveLinearColor>(Package, UCurveLinearColor::StaticClass(), Name, RF_Public);
		// The order matches the indices that GetUnadjustedLinearColorValue reads. A channel left
		// out simply stays without keys.
		const char* Channels[4] = {"R", "G", "B", "A"};
		for (int32 I = 0; I < 4; ++I)
		{
			if (Root.contains(Channels[I]) && !ParseCurve(Root[Channels[I]], FString(Channels[I]), Curve->FloatCurves[I], OutError))
			{
				return nullptr;
			}
		}
		return Curve;
	}

	// The constant exists for its initialiser, which makes the three classes known to the content
	// loader before any asset of theirs is read.
	const bool GCurveFactoriesRegistered = [] {
		Content::RegisterAssetFactory(TEXT("CurveTable"), &MakeCurveTable);
		Content::RegisterAssetFactory(TEXT("CurveFloat"), &MakeCurveFloat);
		Content::RegisterAssetFactory(TEXT("CurveLinearColor"), &MakeCurveLinearColor);
		return true;
	}();
}
