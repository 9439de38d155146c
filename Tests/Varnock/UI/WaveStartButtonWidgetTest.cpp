// The wave-start prompt: it fades toward the opacity asked for, fills its progress over
// MaxDuration once asked to show (not while fading out, not at all without a duration), and
// shows the key of the "Start wave" mapping, rebound or not.

#include "HudWidgetsTestSupport.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UI/WaveStartButtonWidget.h"

using namespace HudWidgetsTest;

namespace
{
	class WaveStartButtonWidgetTest : public FHudFixture
	{
	protected:
		void SetUp() override
		{
			FHudFixture::SetUp();
			StartWithCharacter();
			Prompt = Cast<UWaveStartButtonWidget>(Show(TEXT("/Game/UI/WBP_WaveStartButton")));
			ASSERT_NE(Prompt, nullptr);
		}

		float Fill() const
		{
			UImage* Bar = Prompt->WidgetTree->FindWidget<UImage>(TEXT("ProgressBar"));
			UMaterialInstanceDynamic* Material = Bar ? Bar->GetDynamicMaterial() : nullptr;
			return Material ? Material->K2_GetScalarParameterValue(TEXT("Value")) : -1.0f;
		}

		FString KeyShown() const
		{
			UUserWidget* Binding = Prompt->WidgetTree->FindWidget<UUserWidget>(TEXT("BindingWidget"));
			return Binding ? TextOf(Binding, TEXT("BindingText")) : FString(TEXT("<none>"));
		}

		// A context of the player's with a rebindable mapping of this name on Key.
		UEnhancedInputLocalPlayerSubsystem* GiveMapping(const TCHAR* Name, const TCHAR* Key)
		{
			UInputAction* Action = NewObject<UInputAction>(World.Get());
			UInputMappingContext* Context = NewObject<UInputMappingContext>(World.Get());
			FEnhancedActionKeyMapping& Mapping = Context->MapKey(Action, FKey(Key));
			Mapping.bIsPlayerMappable = true;
			Mapping.PlayerMappableOptions.Name = FName(Name);
			UEnhancedInputLocalPlayerSubsystem* Input =
				ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(World.GetPlayerController()->GetLocalPlayer());
			EXPECT_NE(Input, nullptr);
			if (Input != nullptr)
			{
				Input->AddMappingContext(Context, 0);
				Input->RequestRebuildControlMappings();
			}
			return Input;
		}

		UWaveStartButtonWidget* Prompt = nullptr;
	};

	TEST_F(WaveStartButtonWidgetTest, AskedToShowItFadesInAndFillsOverItsDuration)
	{
		EXPECT_EQ(Prompt->GetRenderOpacity(), 0.0f) << "invisible from the start";
		Prompt->SetTargetOpacity(1.0f);
		float Opacity = 0.0f;
		float Filled = 0.0f;
		for (int32 Frame = 0; Frame < 180; ++Frame)
		{
			World.Tick();
			Opacity = Opacity + (1.0f - Opacity) * World.DeltaSeconds * 10.0f;
			Filled += World.DeltaSeconds / 3.0f;
		}
		EXPECT_FLOAT_EQ(Prompt->GetRenderOpacity(), Opacity);
		EXPECT_FLOAT_EQ(Fill(), Filled);
		EXPECT_NEAR(Fill(), 1.0f, 1e-4) << "full after three seconds";

		// It keeps filling past full.
		World.Tick(30);
		EXPECT_GT(Fill(), 1.1f);

		// Hiding does not restart the fill, and while fading out it stands still.
		Prompt->SetTargetOpacity(0.5f);
		const float Before = Fill();
		World.Tick(10);
		EXPECT_LT(Prompt->GetRenderOpacity(), Opacity);
		EXPECT_EQ(Fill(), Before);

		// Asked to show again: from empty.
		Prompt->SetTargetOpacity(1.0f);
		World.Tick();
		EXPECT_FLOAT_EQ(Fill(), World.DeltaSeconds / 3.0f);
	}

	TEST_F(WaveStartButtonWidgetTest, WithoutADurationTheFillMakesNoProgress)
	{
		ReflectedMember<float>(Prompt, TEXT("MaxDuration")) = 0.0f;
		Prompt->SetTargetOpacity(1.0f);
		World.Tick(60);
		EXPECT_EQ(Fill(), 0.0f);
		EXPECT_GT(Prompt->GetRenderOpacity(), 0.9f);
	}

	TEST_F(WaveStartButtonWidgetTest, TheKeyShownIsTheStartWaveMappingsAndFollowsARebind)
	{
		World.Tick();
		EXPECT_EQ(KeyShown(), TEXT("")) << "no mapping: the widget keeps what it showed";

		GiveMapping(TEXT("Jump"), TEXT("SpaceBar"));
		UEnhancedInputLocalPlayerSubsystem* Input = GiveMapping(TEXT("start WAVE"), TEXT("G"));
		ASSERT_NE(Input, nullptr);
		World.Tick(2);
		EXPECT_EQ(KeyShown(), TEXT("G")) << "names compare ignoring case";

		Input->AddPlayerMappedKeyInSlot(TEXT("Start wave"), FKey(TEXT("H")));
		World.Tick(2);
		EXPECT_EQ(KeyShown(), TEXT("H"));
	}
}
