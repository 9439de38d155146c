// The play level's game mode: the player and the player start found at the start of play, the
// level's music chosen from the music table, the phase and the music following the waves, the
// respawn at the player start, the black fades and the HUD.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Blueprint/WidgetViewport.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/DataTable.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerStart.h"
#include "Gameplay/RowLevelMusic.h"
#include "Gameplay/VarnockGameMode.h"
#include "Gameplay/WaveManager.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/BlueprintClass.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/ScriptDelegates.h"

namespace
{
	// What the listener heard, in order.
	TArray<FString>& Heard()
	{
		// One list serves the whole run. It is emptied when a listener is made, so lines from an
		// earlier test or case do not count in the next.
		static TArray<FString> Lines;
		return Lines;
	}

	// The parameter block of the phase event. The native function below reads its argument through
	// this layout, so the field must match the delegate's single parameter in type and position.
	struct FPhaseParms
	{
		EGamePhase NewGamePhase;
	};

	// A blueprint-made object whose "OnPhase" writes down the phase it is given and whose
	// "OnRespawn" writes down where the player's pawn stands when it hears the respawn.
	UObject* NewListener()
	{
		// Built once and shared by the listeners of the run, because the class is registered under
		// a fixed path.
		static UClass* Class = [] {
			UClass* C = Blueprint::CreateClass(UObject::StaticClass(), TEXT("/Temp/BP_GameModeListener"));
			UFunction* Phase = NewNativeFunction(C, "OnPhase", FUNC_Native, [](UObject*, void* P) {
				Heard().Add(FString::Printf(TEXT("phase %d"), int32(static_cast<FPhaseParms*>(P)->NewGamePhase)));
			}, sizeof(FPhaseParms), alignof(FPhaseParms), [](void* P) { new (P) FPhaseParms{}; }, [](void*) {});
			// Describes the parameter to the reflection system; the accessor returns the field's
			// address inside a given parameter block.
			Phase->AddProperty(MakeProperty<EGamePhase>("NewGamePhase", CPF_Parm, [](void* P) -> void* { return &static_cast<FPhaseParms*>(P)->NewGamePhase; }));
			// Reading the pawn's place at the moment of the call, rather than afterwards, lets a
			// test tell whether the player was moved before or after the broadcast.
			Blueprint::OverrideFunction(C, FName(TEXT("OnRespawn")), [](UObject* Self, void*) {
				const APawn* Pawn = UGameplayStatics::GetPlayerPawn(GEngine->GetCurrentWorld(), 0);
				Heard().Add(TEXT("respawn at ") + (Pawn ? Pawn->GetActorLocation().ToString() : FString(TEXT("none"))));
			});
			return C;
		}();
		Heard().Reset();
		// Bindings hold their object weakly: a listener in a package of its own stays for the run.
		return NewObject<UObject>(CreatePackage(TEXT("/Temp/GameModeListeners")), Class);
	}

	// A template because the phase and respawn delegates are different types. AddUnique keeps a
	// repeated binding of the same object and function from being heard twice.
	template <typename DelegateType>
	void Listen(DelegateType& Delegate, UObject* Listener, const TCHAR* Function)
	{
		FScriptDelegate D;
		D.BindUFunction(Listener, FName(Function));
		Delegate.AddUnique(D);
	}

	// Cues that live for the whole run: the music tables point at them by path.
	USoundCue* Cue(const TCHAR* Name)
	{
		// Asking for a name again returns the same object, so a cue named in a music table and one
		// set on a component are the same cue when their names agree.
		static TMap<FString, USoundCue*> Cues;
		if (USoundCue** Found = Cues.Find(Name))
		{
			return *Found;
		}
		USoundCue* New = NewObject<USoundCue>(GetTransientPackage(), USoundCue::StaticClass(), FName(Name));
		New->AddToRoot(); // the cache keeps its cues for the whole run
		Cues.Add(Name, New);
		return New;
	}

	// A play level ("/Game/Maps/TestMap") run by the game mode: the test sets the game mode up as
	// content would, before play starts.
	class GameModeTest : public ::testing::Test
	{
	protected:
		// Starts play with the given pawn class. Configure runs on the game mode before play
		// begins, which is the only moment at which music durations, tables or the HUD class can
		// still affect the start. Actors that the game mode should find must be placed before this
		// call. ASSERT_NE leaves by a plain return, so the function has to stay void.
		void Start(UClass* PawnClass = ACharacterBase::StaticClass(), TFunction<void(AVarnockGameMode*)> Configure = nullptr)
		{
			GEngine->StartPlay(World.Get(), AVarnockGameMode::StaticClass(), [&](AGameModeBase* Base) {
				AVarnockGameMode* GM = CastChecked<AVarnockGameMode>(Base);
				GM->DefaultPawnClass = PawnClass;
				if (Configure)
				{
					Configure(GM);
				}
			});
			GameMode = Cast<AVarnockGameMode>(World->GetAuthGameMode());
			ASSERT_NE(GameMode, nullptr);
		}

		// The audio components are reached by property name through reflection, so renaming the
		// property breaks the tests at run time and not at compile time.
		UAudioComponent* ConstructionAudio() const { return ReflectedMember<UAudioComponent*>(GameMode, TEXT("AudioConstructionMusic")); }
		UAudioComponent* BattleAudio() const { return ReflectedMember<UAudioComponent*>(GameMode, TEXT("AudioBattleMusic")); }

		// The last call the component received, as "FadeIn 2 1" (duration, level).
		static FString LastCall(const UAudioComponent* Audio)
		{
			const TArray<FRecordedAudioCall>& Calls = Audio->GetRecordedCalls();
			if (Calls.IsEmpty())
			{
				return TEXT("none");
			}
			const FRecordedAudioCall& C = Calls.Last();
			// The %g format drops trailing zeros, so a duration of 2.0 and a level of 1.0 read "2
			// 1", as the expected texts are written.
			return FString::Printf(TEXT("%s %g %g"), *C.Call, C.Duration, C.VolumeLevel);
		}

		// Calls by name through reflection. The null parameter block is valid only for a function
		// with no parameters and no return value.
		void CallNoArgs(const TCHAR* Function)
		{
			UFunction* F = GameMode->FindFunction(FName(Function));
			ASSERT_NE(F, nullptr) << Function;
			GameMode->ProcessEvent(F, nullptr);
		}

		FTestWorld World;
		AVarnockGameMode* GameMode = nullptr;
	};

	// Before any wave has started the phase is NONE, yet the battle music is already the one that
	// fades in. The two durations differ, 2 seconds in and 1 second out, so that a mix-up between
	// them would show.
	TEST_F(GameModeTest, PlayStartsInNoPhaseWithTheBattleMusicFadingIn)
	{
		APlayerStart* PlayerStart = World.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(400.0, -300.0, 120.0));
		Start(ACharacterBase::StaticClass(), [](AVarnockGameMode* GM) {
			ReflectedMember<float>(GM, TEXT("FadingInDuration")) = 2.0f;
			ReflectedMember<float>(GM, TEXT("FadingOutDuration")) = 1.0f;
			ReflectedMember<UAudioComponent*>(GM, TEXT("AudioConstructionMusic"))->SetSound(Cue(TEXT("SC_ContentBuild")));
			ReflectedMember<UAudioComponent*>(GM, TEXT("AudioBattleMusic"))->SetSound(Cue(TEXT("SC_ContentFight")));
		});

		EXPECT_EQ(GameMode->GetGamePhase(), EGamePhase::NONE);
		EXPECT_EQ(GameMode->playerCharacter, World.GetPawn());
		EXPECT_EQ(ReflectedMember<AActor*>(GameMode, TEXT("playerSpawn")), PlayerStart);
		EXPECT_EQ(ConstructionAudio()->GetName(), TEXT("Construction Music Component"));
		EXPECT_EQ(BattleAudio()->GetName(), TEXT("Battle Music Component"));

		const FRecordedAudioCall& FadeIn = BattleAudio()->GetRecordedCalls().Last();
		EXPECT_EQ(FadeIn.Call, TEXT("FadeIn"));
		EXPECT_EQ(FadeIn.Duration, 2.0f);
		EXPECT_EQ(FadeIn.VolumeLevel, 1.0f);
		EXPECT_EQ(FadeIn.StartTime, 0.0f);
		EXPECT_EQ(FadeIn.Curve, EAudioFaderCurve::Linear);
		EXPECT_EQ(LastCall(ConstructionAudio()), TEXT("FadeOut 1 0"));

		// After 2 seconds the fade in has just reached full level, while the 1 second fade out is
		// long finished and has stopped its component.
		World.AdvanceSeconds(2.0);
		EXPECT_TRUE(BattleAudio()->IsPlaying());
		EXPECT_NEAR(BattleAudio()->GetFadeVolume(), 1.0f, 1e-4f);
		EXPECT_FALSE(ConstructionAudio()->IsPlaying()) << "faded out to silence";
	}

	// Rows of the music table, each for a level given by its path.
	struct FMusicRow
	{
		const TCHAR* Level;
		// A plain name stands for a cue that the test creates; text that begins with a slash is
		// used as a path as it is, which is how a cue that cannot be loaded is written.
		const TCHAR* Construction;
		const TCHAR* Battle;
	};

	// The expected names tell two outcomes apart. A null pointer means that no row applied and the
	// content's sounds remain; the text "none" means that a row did apply but its cue did not
	// load, which leaves the component without a sound.
	struct FMusicCase
	{
		const char* What;
		TArray<FMusicRow> Rows;
		// Null: the components keep the sounds content gave them.
		const TCHAR* ExpectedConstruction;
		const TCHAR* ExpectedBattle;
		// Gives the table the wave row structure and one wave row, in place of the music rows. The
		// game mode must then leave the music as it was.
		bool bWaveRows = false;
	};

	TEST_F(GameModeTest, TheMusicTablesFirstRowForThisLevelGivesItsCues)
	{
		const TCHAR* Here = TEXT("/Game/Maps/TestMap.TestMap");
		const TCHAR* Missing = TEXT("/Game/Audio/SC_Missing.SC_Missing");
		// Matching is on the full level path and respects letter case: the lower case row is
		// passed over, and so is a TestMap in another folder, even when it comes first. With two
		// matching rows, the earlier one gives SC_A and SC_B and the later SC_X and SC_Y are
		// ignored.
		const TArray<FMusicCase> Cases = {
			{ "no row for this level", { { TEXT("/Game/Maps/Elsewhere.Elsewhere"), TEXT("SC_A"), TEXT("SC_B") } }, nullptr, nullptr },
			{ "its row among others", { { TEXT("/Game/Maps/Elsewhere.Elsewhere"), TEXT("SC_X"), TEXT("SC_Y") }, { Here, TEXT("SC_A"), TEXT("SC_B") } },
				TEXT("SC_A"), TEXT("SC_B") },
			{ "the first of two rows for it", { { Here, TEXT("SC_A"), TEXT("SC_B") }, { Here, TEXT("SC_X"), TEXT("SC_Y") } }, TEXT("SC_A"), TEXT("SC_B") },
			{ "its name in another letter case", { { TEXT("/Game/Maps/testmap.testmap"), TEXT("SC_A"), TEXT("SC_B") } }, nullptr, nullptr },
			{ "a level of the same name that is not loaded",
				{ { TEXT("/Game/Other/TestMap.TestMap"), TEXT("SC_X"), TEXT("SC_Y") }, { Here, TEXT("SC_A"), TEXT("SC_B") } }, TEXT("SC_A"), TEXT("SC_B") },
			{ "its row with cues that do not load", { { Here, Missing, Missing } }, TEXT("none"), TEXT("none") },
			{ "a table of another row structure", {}, nullptr, nullptr, true },
		};
		for (const FMusicCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// Play starts once in each world, so a case gets a world of its own and the fixture's
			// world stays unstarted in this test.
			FTestWorld Level;
			UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
			if (Case.bWaveRows)
			{
				Table->RowStruct = FDataWave::StaticStruct();
				Table->AddRow(FName(TEXT("1")), FDataWave());
			}
			else
			{
				Table->RowStruct = FRowLevelMusic::StaticStruct();
			}
			// Numbers the rows Row0, Row1 and so on, because row names must be unique in a table;
			// a repeated name would replace the earlier row and spoil the two-row case.
			int32 Index = 0;
			for (const FMusicRow& Row : Case.Rows)
			{
				auto CuePath = [](const TCHAR* Name) {
					return FString(Name).StartsWith(TEXT("/")) ? FSoftObjectPath(FString(Name)) : FSoftObjectPath(Cue(Name));
				};
				FRowLevelMusic Music;
				Music.CurrentLevel = FSoftObjectPath(FString(Row.Level));
				Music.ConstructionMusic = CuePath(Row.Construction);
				Music.BattleMusic = CuePath(Row.Battle);
				Table->AddRow(FName(*FString::Printf(TEXT("Row%d"), Index++)), Music);
			}

			GEngine->StartPlay(Level.Get(), AVarnockGameMode::StaticClass(), [Table](AGameModeBase* Base) {
				ReflectedMember<UDataTable*>(Base, TEXT("DT_levelMusic")) = Table;
				// Both components start with known sounds, so a kept sound can be told from a
				// replaced one and from a cleared one.
				ReflectedMember<UAudioComponent*>(Base, TEXT("AudioConstructionMusic"))->SetSound(Cue(TEXT("SC_ContentBuild")));
				ReflectedMember<UAudioComponent*>(Base, TEXT("AudioBattleMusic"))->SetSound(Cue(TEXT("SC_ContentFight")));
			});
			AVarnockGameMode* GM = Cast<AVarnockGameMode>(Level->GetAuthGameMode());
			ASSERT_NE(GM, nullptr);
			auto SoundName = [GM](const TCHAR* Component) {
				const USoundBase* Sound = ReflectedMember<UAudioComponent*>(GM, Component)->GetSound();
				return Sound ? Sound->GetName() : FString(TEXT("none"));
			};
			EXPECT_EQ(SoundName(TEXT("AudioConstructionMusic")), Case.ExpectedConstruction ? Case.ExpectedConstruction : TEXT("SC_ContentBuild"));
			EXPECT_EQ(SoundName(TEXT("AudioBattleMusic")), Case.ExpectedBattle ? Case.ExpectedBattle : TEXT("SC_ContentFight"));
			// This member holds only what the table gave. With no matching row it stays null even
			// though the component still has SC_ContentBuild, hence the different fallback in the
			// check below.
			USoundCue* Chosen = ReflectedMember<USoundCue*>(GM, TEXT("constructionMusic"));
			EXPECT_EQ(Chosen ? Chosen->GetName() : FString(TEXT("none")), Case.ExpectedConstruction ? Case.ExpectedConstruction : TEXT("none"));
		}
	}

	// Drives the wave manager's two delegates directly, without running a wave. The manager is
	// placed before play starts so that the game mode can bind to it.
	TEST_F(GameModeTest, ThePhaseAndTheMusicFollowTheWavesAndRepeatsChangeNothing)
	{
		AWaveManager* Waves = World.Place<AWaveManager>();
		Start(ACharacterBase::StaticClass(), [](AVarnockGameMode* GM) {
			ReflectedMember<float>(GM, TEXT("FadingInDuration")) = 2.0f;
			ReflectedMember<float>(GM, TEXT("FadingOutDuration")) = 1.0f;
		});
		// Bound after play has started, so the count begins at zero with the first wave event.
		UObject* Listener = NewListener();
		Listen(ReflectedMember<FOnGamePhaseChangeSignature>(GameMode, TEXT("OnGamePhaseChange")), Listener, TEXT("OnPhase"));

		struct FStep
		{
			bool bStart;
			EGamePhase Phase;
			const TCHAR* ConstructionCall;
			const TCHAR* BattleCall;
			// The running total since the listener was bound, not the number for this step.
			int32 Broadcasts;
		};
		// The first start moves NONE to battle and is heard once. The second start finds the
		// battle phase already set, so the total stays 1. The first end makes it 2, its repeat
		// adds nothing, and the last start makes it 3.
		const FStep Steps[] = {
			{ true, EGamePhase::BattlePhase, TEXT("FadeOut 1 0"), TEXT("FadeIn 2 1"), 1 },
			{ true, EGamePhase::BattlePhase, TEXT("FadeOut 1 0"), TEXT("FadeIn 2 1"), 1 },
			{ false, EGamePhase::ConstructionPhase, TEXT("FadeIn 2 1"), TEXT("FadeOut 1 0"), 2 },
			{ false, EGamePhase::ConstructionPhase, TEXT("FadeIn 2 1"), TEXT("FadeOut 1 0"), 2 },
			{ true, EGamePhase::BattlePhase, TEXT("FadeOut 1 0"), TEXT("FadeIn 2 1"), 3 },
		};
		int32 StepIndex = 0;
		for (const FStep& Step : Steps)
		{
			SCOPED_TRACE(StepIndex++);
			// The counts and the old phase have to be read before the broadcast, since the
			// handlers change them during it.
			const int32 ConstructionCalls = ConstructionAudio()->GetRecordedCalls().Num();
			const int32 BattleCalls = BattleAudio()->GetRecordedCalls().Num();
			const bool bChanges = Step.Phase != GameMode->GetGamePhase();
			if (Step.bStart)
			{
				Waves->OnWaveStarted.Broadcast();
			}
			else
			{
				Waves->OnWaveEnded.Broadcast();
			}
			EXPECT_EQ(GameMode->GetGamePhase(), Step.Phase);
			EXPECT_EQ(Heard().Num(), Step.Broadcasts);
			EXPECT_EQ(Heard().Last(), FString::Printf(TEXT("phase %d"), int32(Step.Phase)));
			EXPECT_EQ(LastCall(ConstructionAudio()), Step.ConstructionCall);
			EXPECT_EQ(LastCall(BattleAudio()), Step.BattleCall);
			// A change of phase gives one new call on each component. That includes the first
			// step, where the battle music is asked to fade in again although play start already
			// did so.
			const int32 NewCalls = bChanges ? 1 : 0;
			EXPECT_EQ(ConstructionAudio()->GetRecordedCalls().Num(), ConstructionCalls + NewCalls) << "the music changes only with the phase";
			EXPECT_EQ(BattleAudio()->GetRecordedCalls().Num(), BattleCalls + NewCalls);
		}
	}

	// A wave end is accepted straight from NONE; the construction phase does not need a battle
	// before it. The fade durations are not set here, so they are 0 and the calls read "FadeIn 0
	// 1" and "FadeOut 0 0".
	TEST_F(GameModeTest, AWaveEndBeforeAnyStartEntersTheConstructionPhase)
	{
		AWaveManager* Waves = World.Place<AWaveManager>();
		Start();
		UObject* Listener = NewListener();
		Listen(ReflectedMember<FOnGamePhaseChangeSignature>(GameMode, TEXT("OnGamePhaseChange")), Listener, TEXT("OnPhase"));

		Waves->OnWaveEnded.Broadcast();
		EXPECT_EQ(GameMode->GetGamePhase(), EGamePhase::ConstructionPhase);
		EXPECT_EQ(Heard(), TArray<FString>({ FString::Printf(TEXT("phase %d"), int32(EGamePhase::ConstructionPhase)) }));
		EXPECT_EQ(LastCall(ConstructionAudio()), TEXT("FadeIn 0 1"));
		EXPECT_EQ(LastCall(BattleAudio()), TEXT("FadeOut 0 0"));
	}

	TEST_F(GameModeTest, RespawnMovesThePlayerToThePlayerStartThenTellsTheListeners)
	{
		APlayerStart* PlayerStart = World.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(400.0, -300.0, 120.0), FRotator(0.0, 90.0, 0.0));
		Start();
		UObject* Listener = NewListener();
		Listen(GameMode->OnRespawnPlayer, Listener, TEXT("OnRespawn"));
		APawn* Player = World.GetPawn();
		// Moves and turns the player away from the start first; otherwise a respawn that did
		// nothing could pass.
		Player->SetActorLocationAndRotation(FVector(-50.0, 20.0, 900.0), FRotator(0.0, -45.0, 0.0));

		CallNoArgs(TEXT("RespawnPlayer"));
		EXPECT_EQ(Player->GetActorLocation(), PlayerStart->GetActorLocation());
		EXPECT_EQ(Player->GetActorRotation(), PlayerStart->GetActorRotation());
		// The listener wrote down the pawn's place when it was called, so this line holds only if
		// the move came before the broadcast. It also shows that the respawn was announced once.
		EXPECT_EQ(Heard(), TArray<FString>({ TEXT("respawn at ") + PlayerStart->GetActorLocation().ToString() }));
	}

	// Each case lacks one of the two things a respawn needs. The call must then change nothing:
	// the pawn keeps its place and the listeners are not told.
	TEST_F(GameModeTest, NoRespawnWithoutAGameCharacterOrAPlayerStart)
	{
		struct FCase
		{
			const char* What;
			// ACharacter is the engine's class and not derived from ACharacterBase, so the game
			// mode has no player character to move even though a pawn exists.
			UClass* Pawn;
			bool bPlayerStart;
		};
		const FCase Cases[] = {
			{ "a pawn that is no game character", ACharacter::StaticClass(), true },
			{ "no player start", ACharacterBase::StaticClass(), false },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			FTestWorld Level;
			if (Case.bPlayerStart)
			{
				Level.Place<APlayerStart>(APlayerStart::StaticClass(), FVector(400.0, -300.0, 120.0));
			}
			Level.StartPlay(AVarnockGameMode::StaticClass(), Case.Pawn);
			AVarnockGameMode* GM = Cast<AVarnockGameMode>(Level->GetAuthGameMode());
			APawn* Player = Level.GetPawn();
			ASSERT_NE(Player, nullptr);
			UObject* Listener = NewListener();
			Listen(GM->OnRespawnPlayer, Listener, TEXT("OnRespawn"));
			// A place that differs from the player start, so an unwanted move would be seen.
			Player->SetActorLocation(FVector(-50.0, 20.0, 900.0));

			GM->ProcessEvent(GM->FindFunction(FName(TEXT("RespawnPlayer"))), nullptr);
			EXPECT_EQ(Player->GetActorLocation(), FVector(-50.0, 20.0, 900.0));
			EXPECT_TRUE(Heard().IsEmpty());
		}
	}

	// The names follow the black and not the picture: CameraFadeIn takes the black from 0 to 1,
	// and CameraFadeOut takes it back from 1 to 0. The sound runs against the black, with volume 0
	// while the screen is fully black and 1 once the view is back.
	TEST_F(GameModeTest, FadeInHoldsBlackWithTheAudioUntilFadeOutBringsTheViewBack)
	{
		Start();
		APlayerCameraManager* Camera = UGameplayStatics::GetPlayerCameraManager(World.Get(), 0);
		ASSERT_NE(Camera, nullptr);

		GameMode->CameraFadeIn(0.5f);
		ASSERT_EQ(Camera->GetRecordedFades().Num(), 1);
		const FCameraFadeRecord ToBlack = Camera->GetRecordedFades()[0];
		EXPECT_EQ(ToBlack.FromAlpha, 0.0f);
		EXPECT_EQ(ToBlack.ToAlpha, 1.0f);
		EXPECT_EQ(ToBlack.Duration, 0.5f);
		EXPECT_EQ(ToBlack.Color, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
		EXPECT_TRUE(ToBlack.bShouldFadeAudio);
		EXPECT_TRUE(ToBlack.bHoldWhenFinished);
		// The fade lasts 0.5 seconds, so 3 seconds later only the hold flag can be keeping the
		// screen black.
		World.AdvanceSeconds(3.0);
		EXPECT_EQ(Camera->FadeAmount, 1.0f) << "still black long after";
		EXPECT_EQ(Camera->GetFadeAudioVolume(), 0.0f);

		GameMode->CameraFadeOut(0.25f);
		ASSERT_EQ(Camera->GetRecordedFades().Num(), 2);
		const FCameraFadeRecord FromBlack = Camera->GetRecordedFades()[1];
		EXPECT_EQ(FromBlack.FromAlpha, 1.0f);
		EXPECT_EQ(FromBlack.ToAlpha, 0.0f);
		EXPECT_EQ(FromBlack.Duration, 0.25f);
		EXPECT_TRUE(FromBlack.bShouldFadeAudio);
		EXPECT_TRUE(FromBlack.bHoldWhenFinished);
		// Twice the 0.25 second duration, so the fade has ended and the held value is the clear
		// view.
		World.AdvanceSeconds(0.5);
		EXPECT_EQ(Camera->FadeAmount, 0.0f);
		EXPECT_EQ(Camera->GetFadeAudioVolume(), 1.0f);
	}

	TEST_F(GameModeTest, TheHudIsMadeForPlayerZeroWithGameOnlyInput)
	{
		Start(ACharacterBase::StaticClass(), [](AVarnockGameMode* GM) {
			// The class has to be set before play starts, because the HUD is made during the start
			// and not when GetHUD is called.
			ReflectedMember<TSubclassOf<UHudWidget>>(GM, TEXT("HudWidgetClass")) = UHudWidget::StaticClass();
		});
		UHudWidget* Hud = GameMode->GetHUD();
		ASSERT_NE(Hud, nullptr);
		EXPECT_EQ(Hud->GetOwningPlayer(), World.GetPlayerController());
		// Comparing the whole list shows that the HUD is in the viewport and that no other widget
		// was added with it.
		EXPECT_EQ(FWidgetViewport::GetWidgets(World.Get()), TArray<UUserWidget*>({ Hud }));
		EXPECT_EQ(World.GetPlayerController()->GetInputModeName(), TEXT("GameOnly"));
	}

	TEST_F(GameModeTest, WithoutAHudClassThereIsNoHud)
	{
		Start();
		EXPECT_EQ(GameMode->GetHUD(), nullptr);
		EXPECT_TRUE(FWidgetViewport::GetWidgets(World.Get()).IsEmpty());
		// The input mode is set whether or not there is a HUD, so a level without one still gives
		// its input to the game.
		EXPECT_EQ(World.GetPlayerController()->GetInputModeName(), TEXT("GameOnly"));
	}
}
