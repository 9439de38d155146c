#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Curves/RichCurve.h"
#include "CurveTable.generated.h"

// Named curves, looked up by row name (names ignore case):
// {"Class": "CurveTable", "Rows": {"Background": [[0, 2], [0.5, 1]],
//                                  "Sounds": {"Interp": "Constant", "Keys": [[0, 0], [0.5, 1]]}}}
// A key is [time, value] or {"Time": t, "Value": v, "Interp": "Linear"|"Constant"|"Cubic"}; a
// curve's "Interp" is the mode of its keys that do not name one (linear by default).
UCLASS()
class UCurveTable : public UObject
{
	GENERATED_BODY()

public:
	~UCurveTable() override;

	// The row's curve, or null (with a warning naming ContextString when asked) when there is none.
	FRealCurve* FindCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound = true) const;
	FRichCurve* FindRichCurve(FName RowName, const FString& ContextString, bool bWarnIfNotFound = true) const;

	// A new empty row (the existing one when the name is taken).
	FRichCurve& AddRichCurve(FName RowName);
	void EmptyTable();
	TArray<FName> GetRowNames() const;
	int32 GetNumRows() const { return RowMap.Num(); }

private:
	TMap<FName, FRichCurve*> RowMap;
};
