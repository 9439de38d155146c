/*
 * Steps through the slides by an index that both buttons clamp to the list before ShowCurrentSlide
 * draws it.
 */
#include "UI/TutoWidget.h"

void UTutoWidget::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	if (PreviousButton == nullptr || NextButton == nullptr || BackButton == nullptr)
	{
		return;
	}
	PreviousButton->OnClicked.AddUniqueDynamic(this, &UTutoWidget::PreviousSlide);
	NextButton->OnClicked.AddUniqueDynamic(this, &UTutoWidget::NextSlide);
	BackButton->OnClicked.AddUniqueDynamic(this, &UTutoWidget::BackClicked);
	ShowCurrentSlide();
}

void UTutoWidget::NextSlide()
{
	// Signed: with no slides the last index is -1, and the index must not wrap round to 255.
	const int32 LastIndex = TutoSlides.Num() - 1;
	if (LastIndex < 0)
	{
		return;
	}
	const int32 Next = int32(CurrentSlide) + 1;
	// With three slides and index 2, Next is 3 and is held at 2. The limit of 255 keeps the value
	// within the uint8 index.
	CurrentSlide = uint8(FMath::Min(Next, FMath::Min(LastIndex, 255)));
	ShowCurrentSlide();
}

void UTutoWidget::PreviousSlide()
{
	if (TutoSlides.Num() == 0)
	{
		return;
	}
	// Subtracted as a signed number, so index 0 gives -1 and is held at 0.
	CurrentSlide = uint8(FMath::Max(int32(CurrentSlide) - 1, 0));
	ShowCurrentSlide();
}

void UTutoWidget::BackClicked()
{
	OnBackClicked.ExecuteIfBound();
}

void UTutoWidget::ShowCurrentSlide()
{
	// The bounds test also covers an empty list, where index 0 has no slide.
	if (TutoImage != nullptr && int32(CurrentSlide) < TutoSlides.Num())
	{
		TutoImage->SetBrush(TutoSlides[CurrentSlide]);
	}
}
