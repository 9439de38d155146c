#include "UI/WaveStartButtonWidget.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	FName StartWaveMapping()
	{
		static const FName Name(TEXT("Start wave"));
		return Name;
	}

	FName FillParameter()
	{
		static const FName Name(TEXT("Value"));
		return Name;
	}
}

void UWaveStartButtonWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	SetRenderOpacity(0.0f);
}

void UWaveStartButtonWidget::SetTargetOpacity(float Value)
{
	TargetOpacity = Value;
	if (Value > 0.5f)
	{
		FillProgress = 0.0f;
	}
}

void UWaveStartButtonWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	const float Opacity = GetRenderOpacity();
	const float NewOpacity = Opacity + (TargetOpacity - Opacity) * InDeltaTime * OpacityChangeRate;
	SetRenderOpacity(NewOpacity);
	// The fill stands still while the prompt fades out, and without a duration.
	if (!(NewOpacity > TargetOpacity) && MaxDuration != 0.0f)
	{
		FillProgress += InDeltaTime / MaxDuration;
	}
	if (ProgressBar != nullptr)
	{
		if (UMaterialInstanceDynamic* Material = ProgressBar->GetDynamicMaterial())
		{
			Material->SetScalarParameterValue(FillParameter(), FillProgress);
		}
	}

	UGameInstance* GameInstance = GetGameInstance();
	ULocalPlayer* Player = GameInstance ? GameInstance->GetLocalPlayerByIndex(0) : nullptr;
	UEnhancedInputLocalPlayerSubsystem* Input = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Player);
	if (Input == nullptr)
	{
		return;
	}
	for (const FEnhancedActionKeyMapping& Mapping : Input->GetAllPlayerMappableActionKeyMappings())
	{
		if (Mapping.GetMappingName() == StartWaveMapping())
		{
			if (BindingWidget != nullptr)
			{
				BindingWidget->UpdateBinding(Mapping.Key);
			}
			break;
		}
	}
}
