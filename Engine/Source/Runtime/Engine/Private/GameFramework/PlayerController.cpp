/*
 * Turns one player's keys into control of a pawn and a view. InputKey offers each event to the key
 * capture, then to PlayerInput, which InitInputSystem must have created. PlayerTick processes the
 * input stack, runs the extra processors and last turns the gathered look input into
 * ControlRotation. The class also runs console commands, at once or at the end of the frame, and
 * spawns the camera manager that the view target calls go through.
 */
#include "GameFramework/PlayerController.h"
#include "GameFramework/Pawn.h"
#include "Components/InputComponent.h"
#include "GameFramework/PlayerInput.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerController, Log, All);

namespace
{
	UClass* GInputComponentClass = nullptr;
	UClass* GPlayerInputClass = nullptr;

	// Function-local, so that a capture set while the program's statics are made stays set.
	APlayerController::FKeyCapture& KeyCapture()
	{
		static APlayerController::FKeyCapture Capture;
		return Capture;
	}
}

void APlayerController::SetKeyCapture(FKeyCapture Capture)
{
	KeyCapture() = MoveTemp(Capture);
}

void APlayerController::SetDefaultInputComponentClass(UClass* Class)
{
	GInputComponentClass = Class;
}

UClass* APlayerController::GetDefaultInputComponentClass()
{
	// Setting the class to null brings the engine's own class back.
	return GInputComponentClass ? GInputComponentClass : UInputComponent::StaticClass();
}

void APlayerController::SetDefaultPlayerInputClass(UClass* Class)
{
	GPlayerInputClass = Class;
}

UClass* APlayerController::GetDefaultPlayerInputClass()
{
	return GPlayerInputClass ? GPlayerInputClass : UPlayerInput::StaticClass();
}

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
	// Keeps input running during a pause, so that a key can still end it; PlayerTick passes the
	// paused state on.
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

APlayerController::~APlayerController()
{
	delete InputMode;
}

void APlayerController::InitInputSystem()
{
	if (!PlayerInput)
	{
		PlayerInput = NewObject<UPlayerInput>(this, GetDefaultPlayerInputClass(), FName(TEXT("PlayerInput0")));
	}
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, GetDefaultInputComponentClass(), FName(TEXT("PC_InputComponent0")));
		// Runs only when the component is made, so a repeated InitInputSystem does not bind twice.
		SetupInputComponent();
	}
}

void APlayerController::PlayerTick(float DeltaTime)
{
	if (Player != nullptr)
	{
		Player->TickSubsystems(DeltaTime);
	}
	if (PlayerInput)
	{
		PlayerInput->ProcessInputStack(BuildInputStack(), DeltaTime, IsPaused());
		// A key handler may have destroyed this controller, and nothing after this may then run.
		if (IsGarbage())
		{
			return;
		}
	}
	// A copy, because a processor may add or remove processors while the loop runs.
	const TArray<TFunction<void(float)>> Processors = InputProcessors;
	for (const auto& Process : Processors)
	{
		if (IsGarbage())
		{
			return;
		}
		Process(DeltaTime);
	}
	// Comes last, so look input added by handlers and processors takes effect in the same tick.
	UpdateRotation(DeltaTime);
}

bool APlayerController::InputKey(const FInputKeyParams& Params)
{
	const FKeyDetails* Details = EKeys::GetKeyDetails(Params.Key);
	if (Details == nullptr)
	{
		return false;
	}
	FInputKeyParams Event = Params;
	// Uses the key as registered in the key details, so the capture and PlayerInput both see that
	// one.
	Event.Key = Details->Key;
	// A copy: what the capture runs (a rebound key saved, a page closed) may replace it.
	if (const FKeyCapture Capture = KeyCapture(); Capture && Capture(*this, Event))
	{
		return true;
	}
	return PlayerInput && PlayerInput->InputKey(Event);
}

TArray<UInputComponent*> APlayerController::BuildInputStack() const
{
	TArray<UInputComponent*> Stack;
	// The list runs from first to last in priority: the latest pushed component, older ones, the
	// controller's own, then the pawn's. AddUnique keeps a component that appears twice at its
	// higher place.
	for (int32 Index = CurrentInputStack.Num() - 1; Index >= 0; --Index)
	{
		UInputComponent* Pushed = CurrentInputStack[Index].Get();
		if (Pushed != nullptr && IsValid(Pushed))
		{
			Stack.AddUnique(Pushed);
		}
	}
	// Disabling input drops the controller's and the pawn's components, but pushed ones stay.
	if (!bInputEnabled)
	{
		return Stack;
	}
	if (InputComponent)
	{
		Stack.AddUnique(InputComponent.Get());
	}
	if (APawn* P = GetPawn(); P && P->InputComponent)
	{
		Stack.AddUnique(P->InputComponent.Get());
	}
	return Stack;
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
	if (Input == nullptr)
	{
		return;
	}
	// Pushing a component again moves it to the top instead of listing it twice. Entries whose
	// component is gone are dropped on the way.
	CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& Entry) { return !Entry.IsValid() || Entry.Get() == Input; });
	CurrentInputStack.Add(Input);
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
	bool bFound = false;
	CurrentInputStack.RemoveAll([Input, &bFound](const TWeakObjectPtr<UInputComponent>& Entry) {
		// A dead entry also yields null, so without the null test popping null would report a
		// find.
		const bool bThis = Input != nullptr && Entry.Get() == Input;
		bFound = bFound || bThis;
		return bThis || !Entry.IsValid();
	});
	return bFound;
}

void APlayerController::UpdateRotation(float DeltaTime)
{
	if (!IsLookInputIgnored())
	{
		ControlRotation = ControlRotation + RotationInput;
	}
	// Cleared even while look input is ignored, so that nothing stored turns the view once it is
	// allowed again.
	RotationInput = FRotator::ZeroRotator;
}

void APlayerController::AddYawInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		RotationInput.Yaw += double(Val);
	}
}

void APlayerController::AddPitchInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		RotationInput.Pitch += double(Val);
	}
}

void APlayerController::AddRollInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		RotationInput.Roll += double(Val);
	}
}

void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
	delete InputMode;
	// The caller keeps InData; the clone belongs to this controller, which deletes it on the next
	// change or in the destructor.
	InputMode = InData.Clone();
	InputModeName = InData.GetDebugDisplayName();
}

bool APlayerController::SetPause(bool bPause, FCanUnpause CanUnpauseDelegate)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	World->SetPaused(bPause);
	return true;
}

bool APlayerController::IsPaused() const
{
	UWorld* World = GetWorld();
	return World && World->IsPaused();
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	// Records the command as typed, before trimming, and so includes those that are refused or
	// queued.
	ConsoleCommandLog.Add(Command);
	FStringOutputDevice Output;
	FString Trimmed = Command;
	Trimmed.TrimStartAndEndInline();
	if (GEngine && GEngine->IsInFrame())
	{
		// The frame still runs: the command waits for its end. Waiting would tick the world
		// inside its own tick, so that one is refused.
		const TCHAR* Cursor = *Trimmed;
		if (IConsoleManager::NextConsoleArgument(Cursor) == TEXT("wait"))
		{
			const FString Refusal = FString::Printf(TEXT("wait cannot run during a frame: %s"), *Trimmed);
			VN_LOG(LogPlayerController, Error, TEXT("%s"), *Refusal);
			return TEXT("Error: ") + Refusal;
		}
		GEngine->QueueConsoleCommand(Trimmed, bWriteToLog);
		// The queued command has not run yet, so there is no output to return.
		return FString();
	}
	if (Trimmed == TEXT("quit") || Trimmed == TEXT("exit"))
	{
		if (GEngine)
		{
			GEngine->RequestExit();
		}
	}
	else if (GEngine && GEngine->ConsoleExec)
	{
		GEngine->ConsoleExec(*Trimmed, Output);
	}
	if (bWriteToLog)
	{
		for (const FString& Line : Output.Lines)
		{
			GetStdOutDevice()->Log(Line);
		}
	}
	// The output is returned whether or not it was also logged.
	return Output.Joined();
}

bool APlayerController::ProcessConsoleExec(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor)
{
	// The first taker ends the search, in the order controller, pawn, controller's components,
	// pawn's components. A function with the same name further down is therefore not reached.
	if (CallFunctionByNameWithArguments(Cmd, Ar, Executor))
	{
		return true;
	}
	APawn* P = GetPawn();
	if (P && P->CallFunctionByNameWithArguments(Cmd, Ar, Executor))
	{
		return true;
	}
	for (UActorComponent* C : GetComponentsList())
	{
		if (C && IsValid(C) && C->CallFunctionByNameWithArguments(Cmd, Ar, Executor))
		{
			return true;
		}
	}
	if (P)
	{
		for (UActorComponent* C : P->GetComponentsList())
		{
			if (C && IsValid(C) && C->CallFunctionByNameWithArguments(Cmd, Ar, Executor))
			{
				return true;
			}
		}
	}
	return false;
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetPawn() ? GetPawn()->GetActorLocation() : GetActorLocation();
	// The direction comes from the control rotation, not from the way the pawn faces.
	OutRotation = GetControlRotation();
}

void APlayerController::PostInitializeComponents()
{
	AController::PostInitializeComponents();
	SpawnPlayerCameraManager();
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	// A manager that already exists is kept, which also prevents a second camera step.
	if (World == nullptr || PlayerCameraManager)
	{
		return;
	}
	UClass* Class = PlayerCameraManagerClass.Get() ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(Class, FVector::ZeroVector, FRotator::ZeroRotator, Params);
	if (!PlayerCameraManager)
	{
		return;
	}
	PlayerCameraManager->InitializeFor(this);
	// The world keeps the step, so it holds the manager weakly and reports false once the manager
	// is gone.
	TWeakObjectPtr<APlayerCameraManager> Manager = PlayerCameraManager.Get();
	World->AddCameraStep([Manager](float DeltaSeconds) {
		APlayerCameraManager* M = Manager.Get();
		if (M == nullptr)
		{
			return false;
		}
		M->UpdateCamera(DeltaSeconds);
		return true;
	});
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime, EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
	FViewTargetTransitionParams Params;
	Params.BlendTime = BlendTime;
	Params.BlendFunction = BlendFunc;
	Params.BlendExp = BlendExp;
	Params.bLockOutgoing = bLockOutgoing;
	SetViewTarget(NewViewTarget, Params);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	// Without a manager the request is dropped, not kept for later.
	if (PlayerCameraManager)
	{
		PlayerCameraManager->SetViewTarget(NewViewTarget, TransitionParams);
	}
}

AActor* APlayerController::GetViewTarget() const
{
	AActor* Target = PlayerCameraManager ? PlayerCameraManager->GetViewTarget() : nullptr;
	// Falls back to the controller itself, so callers do not get null. The cast is needed because
	// the method is const.
	return Target ? Target : const_cast<APlayerController*>(this);
}

void APlayerController::OnPossess(APawn* InPawn)
{
	// The base call runs pawn code that may change the possession again, so the pawn is compared
	// before the view moves to it.
	AController::OnPossess(InPawn);
	// The view follows the pawn the player takes over.
	if (GetPawn() == InPawn)
	{
		SetViewTarget(InPawn);
	}
}
