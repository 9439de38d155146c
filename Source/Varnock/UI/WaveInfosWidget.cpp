#include "UI/WaveInfosWidget.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// A count as a format argument: plain digits, never grouped.
	FFormatArgumentValue PlainNumber(int32 Value)
	{
		return FFormatArgumentValue(FText::AsNumber(Value, &FNumberFormattingOptions::DefaultNoGrouping()));
	}

	// The most "!" the count can carry.
	constexpr int32 MaxExclamationPoints = 255;
}

void UWaveInfosWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	WaveManager = Cast<AWaveManager>(UGameplayStatics::GetActorOfClass(this, AWaveManager::StaticClass()));
	if (WaveManager == nullptr)
	{
		return;
	}
	WaveManager->OnWaveStarted.AddUniqueDynamic(this, &UWaveInfosWidget::WaveStart);
	WaveManager->OnWaveEnded.AddUniqueDynamic(this, &UWaveInfosWidget::WaveEnd);
	if (EnemiesText != nullptr && BuildImage != nullptr)
	{
		EnemiesText->SetVisibility(ESlateVisibility::Hidden);
		BuildImage->SetVisibility(ESlateVisibility::Visible);
	}
	UpdateWaveText();
}

void UWaveInfosWidget::UpdateWaveText()
{
	if (!IsValid(WaveManager) || WaveText == nullptr)
	{
		return;
	}
	WaveText->SetText(FText::Format(FTextFormat::FromString(TEXT("Wave {0}")), PlainNumber(WaveManager->CurrentWave)));
}

void UWaveInfosWidget::WaveStart()
{
	UpdateWaveText();
	if (EnemiesText != nullptr && BuildImage != nullptr)
	{
		EnemiesText->SetVisibility(ESlateVisibility::Visible);
		BuildImage->SetVisibility(ESlateVisibility::Hidden);
	}
}

void UWaveInfosWidget::WaveEnd()
{
	if (EnemiesText != nullptr && BuildImage != nullptr)
	{
		EnemiesText->SetVisibility(ESlateVisibility::Hidden);
		BuildImage->SetVisibility(ESlateVisibility::Visible);
	}
}

void UWaveInfosWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	UUserWidget::NativeTick(MyGeometry, InDeltaTime);
	if (!IsValid(WaveManager) || EnemiesText == nullptr || EnemiesTextColorCurve == nullptr)
	{
		return;
	}
	const int32 Count = WaveManager->TotalEnemieThisRound;
	// A zero maximum reads every count at the curve's start rather than dividing by zero.
	const float Time = NbEnemiesMaxColor != 0.0f ? float(Count) / NbEnemiesMaxColor : 0.0f;
	FLinearColor Color = EnemiesTextColorCurve->GetUnadjustedLinearColorValue(Time);

	// The urgency is clamped while still a float, so a huge or non-finite alpha cannot overflow
	// the conversion to a count.
	int32 Points = 0;
	if (Color.A > 0.0f)
	{
		Points = FMath::CeilToInt(FMath::Min(Color.A, float(MaxExclamationPoints)));
	}
	Color.A = 1.0f;

	FText Text;
	if (Count == 1)
	{
		Text = FText::Format(FTextFormat::FromString(TEXT("{0} Enemy")), PlainNumber(Count));
	}
	else
	{
		const FString Pattern = FString(TEXT("{0} Enemies ")) + FString::ChrN(Points, TEXT('!'));
		Text = FText::Format(FTextFormat::FromString(Pattern), PlainNumber(Count));
	}
	EnemiesText->SetText(Text);
	EnemiesText->SetColorAndOpacity(FSlateColor(Color));
}
