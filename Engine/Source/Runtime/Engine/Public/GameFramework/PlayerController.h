#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Camera/PlayerCameraManager.h"
#include "PlayerController.generated.h"

class ULocalPlayer;
class UInputComponent;
class UPlayerInput;
struct FInputKeyParams;
class UUserWidget;

UENUM()
enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

// How input reaches the game and the user interface; the controller keeps the last one set.
struct FInputModeDataBase
{
	virtual ~FInputModeDataBase() = default;
	virtual FString GetDebugDisplayName() const = 0;
	virtual FInputModeDataBase* Clone() const = 0;
};

struct FInputModeGameOnly : public FInputModeDataBase
{
	bool bConsumeCaptureMouseDown = true;
	FString GetDebugDisplayName() const override { return TEXT("GameOnly"); }
	FInputModeDataBase* Clone() const override { return new FInputModeGameOnly(*this); }
};

struct FInputModeUIOnly : public FInputModeDataBase
{
	TWeakObjectPtr<UObject> WidgetToFocus;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockInFullscreen;
	FInputModeUIOnly& SetWidgetToFocus(UObject* Widget) { WidgetToFocus = Widget; return *this; }
	FInputModeUIOnly& SetLockMouseToViewportBehavior(EMouseLockMode In) { MouseLockMode = In; return *this; }
	FString GetDebugDisplayName() const override { return TEXT("UIOnly"); }
	FInputModeDataBase* Clone() const override { return new FInputModeUIOnly(*this); }
};

struct FInputModeGameAndUI : public FInputModeDataBase
{
	TWeakObjectPtr<UObject> WidgetToFocus;
	EMouseLockMode MouseLockMode = EMouseLockMode::DoNotLock;
	bool bHideCursorDuringCapture = true;
	FInputModeGameAndUI& SetWidgetToFocus(UObject* Widget) { WidgetToFocus = Widget; return *this; }
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode In) { MouseLockMode = In; return *this; }
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool In) { bHideCursorDuringCapture = In; return *this; }
	FString GetDebugDisplayName() const override { return TEXT("GameAndUI"); }
	FInputModeDataBase* Clone() const override { return new FInputModeGameAndUI(*this); }
};

DECLARE_DELEGATE_RetVal(bool, FCanUnpause);

// The controller of a local player: its input, its view and the console commands it runs.
UCLASS()
class APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();
	~APlayerController() override;

	UPROPERTY(EditAnywhere)
	bool bShowMouseCursor = false;

	// Look input summed this frame (yaw, pitch, roll), applied to the control rotation by the
	// input step unless look input is ignored.
	UPROPERTY()
	FRotator RotationInput = FRotator::ZeroRotator;

	bool IsLocalPlayerController() const override { return true; }
	ULocalPlayer* GetLocalPlayer() const { return Player; }
	void SetPlayer(ULocalPlayer* InPlayer) { Player = InPlayer; }

	// The classes of the input component and of the key state every player controller makes (and
	// of the input component of the pawns they possess); input modules set theirs.
	static void SetDefaultInputComponentClass(UClass* Class);
	static UClass* GetDefaultInputComponentClass();
	static void SetDefaultPlayerInputClass(UClass* Class);
	static UClass* GetDefaultPlayerInputClass();

	// Makes PlayerInput and InputComponent, then calls SetupInputComponent; done at login, before
	// the controller begins play.
	virtual void InitInputSystem();
	virtual void SetupInputComponent() {}

	// The player's keys. Key events sent here wait for the next input step, unless the key
	// capture takes them first. False for an invalid key.
	UPROPERTY()
	TObjectPtr<UPlayerInput> PlayerInput;
	bool InputKey(const FInputKeyParams& Params);

	// The user interface sees a key before the game does, as a focused widget would: the key
	// capture (one for every player; the widgets module installs the key selectors') is asked
	// about each key event first, with the key in its known spelling. An event it takes goes no
	// further: the player's key state does not change and no action sees it.
	using FKeyCapture = TFunction<bool(APlayerController&, const FInputKeyParams&)>;
	static void SetKeyCapture(FKeyCapture Capture);

	// Input step of the frame, before any actor ticks (also while paused): ticks the local
	// player's subsystems (a pending rebuild of the player's mappings), applies the keys sent
	// since the last step and runs the bindings they trigger on the input stack, runs the input
	// processors, then applies look input to the control rotation. While input is disabled the
	// keys still change state, but no binding runs.
	virtual void PlayerTick(float DeltaTime);
	// The input components asked for bindings, in order: those pushed by actors that take input
	// (last pushed first), then, unless input is disabled, this controller's and its pawn's.
	TArray<UInputComponent*> BuildInputStack() const;
	// An actor's input component on top of the stack (once; pushed again it moves to the top), and
	// off it again. Held weakly: a component that goes is dropped.
	void PushInputComponent(UInputComponent* Input);
	bool PopInputComponent(UInputComponent* Input);
	virtual void UpdateRotation(float DeltaTime);
	// Called once a frame after the input stack, before the controller applies look input.
	TArray<TFunction<void(float)>> InputProcessors;

	virtual void AddYawInput(float Val);
	virtual void AddPitchInput(float Val);
	virtual void AddRollInput(float Val);

	void SetInputMode(const FInputModeDataBase& InData);
	FString GetInputModeName() const { return InputModeName; }
	const FInputModeDataBase* GetInputMode() const { return InputMode; }
	void SetShowMouseCursor(bool bShow) { bShowMouseCursor = bShow; }
	bool ShouldShowMouseCursor() const { return bShowMouseCursor; }

	virtual void EnableInput(APlayerController* PlayerController) override { bInputEnabled = true; }
	virtual void DisableInput(APlayerController* PlayerController) override { bInputEnabled = false; }
	bool InputEnabled() const { return bInputEnabled; }

	// Pauses or resumes the game.
	virtual bool SetPause(bool bPause, FCanUnpause CanUnpauseDelegate = FCanUnpause());
	bool IsPaused() const;

	// Runs a console command as if typed; the answer goes to the log. "quit" asks the engine to exit.
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);
	TArray<FString> ConsoleCommandLog;

	// Exec functions: the controller, its pawn and their components are asked in that order.
	bool ProcessConsoleExec(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor);

	void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

	// The view: the camera manager spawned with the controller, updated at the camera step.
	UPROPERTY()
	TObjectPtr<APlayerCameraManager> PlayerCameraManager;
	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	void PostInitializeComponents() override;
	virtual void SpawnPlayerCameraManager();
	// Blends the view to NewViewTarget (none: this controller) over BlendTime seconds; zero cuts.
	UFUNCTION(BlueprintCallable)
	virtual void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f, EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0.0f, bool bLockOutgoing = false);
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	// The actor the view is (or is being blended to) seen from.
	AActor* GetViewTarget() const;

protected:
	void OnPossess(APawn* InPawn) override;

	UPROPERTY()
	ULocalPlayer* Player = nullptr;
	FInputModeDataBase* InputMode = nullptr;
	FString InputModeName;
	bool bInputEnabled = true;
	TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
};
