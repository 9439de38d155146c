#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "TestObjects.generated.h"

UENUM()
enum class ETestMood : uint8
{
	Calm,
	Angry = 5,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestIntSignature, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTestSimpleSignature);
DECLARE_DYNAMIC_DELEGATE(FTestSingleSignature);

USTRUCT()
struct FTestPoint
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	int32 X = 0;
	UPROPERTY(EditAnywhere)
	FString Label;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UObject> Owner;
};

UINTERFACE()
class UTestValued : public UInterface
{
	GENERATED_BODY()
};

// Something that has a value; the default answers 0.
class ITestValued
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable)
	int32 GetValue() const;
	virtual int32 GetValue_Implementation() const { return 0; }
};

// A plain reflected object with one property of each kind the engine handles, and functions that
// record how they were called.
UCLASS()
class UTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	int32 Count = 0;
	UPROPERTY(EditAnywhere)
	uint8 Small = 0;
	UPROPERTY(EditAnywhere)
	float Speed = 1.5f;
	UPROPERTY(EditAnywhere)
	FString Label;
	UPROPERTY(EditAnywhere)
	FName Tag;
	UPROPERTY(EditAnywhere)
	ETestMood Mood = ETestMood::Calm;
	UPROPERTY(EditAnywhere)
	uint8 bFlag : 1;
	UPROPERTY(EditAnywhere)
	FVector Where = FVector::ZeroVector;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UObject> Ref;
	UPROPERTY(EditAnywhere)
	UObject* RawRef = nullptr;
	UPROPERTY(EditAnywhere)
	TArray<UObject*> Refs;
	UPROPERTY(EditAnywhere)
	TMap<FString, int32> Scores;
	UPROPERTY(EditAnywhere)
	FTestPoint Point;
	UPROPERTY(EditAnywhere)
	TSubclassOf<AActor> ActorClass;

	UPROPERTY(BlueprintAssignable)
	FTestIntSignature OnInt;
	UPROPERTY(BlueprintAssignable)
	FTestSimpleSignature OnSimple;

	UTestObject() : bFlag(false) {}

	UFUNCTION()
	void HandleInt(int32 Value) { Received.Add(Value); }
	UFUNCTION()
	void HandleIntTwice(int32 Value) { Received.Add(Value * 2); }
	UFUNCTION()
	void HandleSimple() { ++SimpleCalls; }

	UFUNCTION(BlueprintNativeEvent)
	int32 Compute(int32 In);
	virtual int32 Compute_Implementation(int32 In) { return In + 1; }

	UFUNCTION(BlueprintImplementableEvent)
	void OnPoked(float Strength);

	UFUNCTION(Exec)
	void SetCount(int32 NewCount) { Count = NewCount; }

	UFUNCTION()
	int32 Add(int32 A, int32 B) const { return A + B; }

	// A handler that is not reflected, so it cannot be bound by name.
	void NotReflected() { ++SimpleCalls; }
	void NotReflectedInt(int32 Value) { Received.Add(Value); }

	TArray<int32> Received;
	int32 SimpleCalls = 0;
};

// Holds objects in each way the collector follows (and, through Weak, one it does not).
UCLASS()
class UTestHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UObject> Ref;
	UPROPERTY()
	UObject* RawRef = nullptr;
	UPROPERTY()
	TArray<UObject*> Refs;
	UPROPERTY()
	TSet<UObject*> Set;
	UPROPERTY()
	TMap<FName, TObjectPtr<UObject>> Map;
	UPROPERTY()
	FTestPoint Point;
	UPROPERTY()
	TArray<FTestPoint> Points;
	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	// Not reflected: the holder reports it to the collector.
	UObject* Reported = nullptr;
	void AddReferencedObjects(FReferenceCollector& Collector) override;
};

// An actor that can react to a broadcast by destroying itself.
UCLASS()
class ATestActor : public AActor, public ITestValued
{
	GENERATED_BODY()

public:
	ATestActor();

	UPROPERTY(EditAnywhere)
	int32 Value = 7;
	UPROPERTY(EditAnywhere)
	TObjectPtr<AActor> Other;

	int32 GetValue_Implementation() const override { return Value; }

	UFUNCTION()
	void DestroySelf(int32 Unused);
	UFUNCTION()
	void Record(int32 V) { Received.Add(V); }
	UFUNCTION()
	int32 Scale(int32 Value, int32 Factor = 2) const { return Value * Factor; }
	UFUNCTION()
	void Tick1() { ++TimerCalls; }

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void EndPlay(const EEndPlayReason::Type Reason) override;

	TArray<int32> Received;
	int32 TimerCalls = 0;
	int32 Ticks = 0;
	int32 BeginPlays = 0;
	int32 EndPlays = 0;
	// Order of BeginPlay across actors, for tests of level start-up.
	static TArray<FString>& BeginPlayLog();
	// Run by every test actor's BeginPlay while set.
	static TFunction<void(ATestActor*)>& BeginPlayHook();
};

// A pawn with a place, that logs its BeginPlay with the actors'.
UCLASS()
class ATestPawn : public APawn
{
	GENERATED_BODY()

public:
	ATestPawn();
	void BeginPlay() override;
	void PossessedBy(AController* NewController) override;
	int32 Possessions = 0;
	bool bPossessedBeforeBeginPlay = false;
};

// An actor that types a console command through player 0's controller during its tick, as game
// code does (a menu's quit, a content behaviour's "open"), and notes what it saw afterwards.
UCLASS()
class ATestCommandActor : public AActor
{
	GENERATED_BODY()

public:
	ATestCommandActor();
	void Tick(float DeltaSeconds) override;

	// Issued at the next tick, then cleared.
	UPROPERTY(EditAnywhere)
	FString CommandOnTick;

	// What ConsoleCommand answered, and whether the world still stood right after the call.
	FString Answer;
	bool bWorldStoodAfterCommand = false;
};
