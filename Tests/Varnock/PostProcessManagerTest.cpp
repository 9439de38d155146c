// The post-process manager: the level's look fades to the storm when a wave starts and back to
// the calm when it ends, from whatever the scene shows at that moment, and changes nothing when
// the scene is not all there.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ReflectedMember.h"
#include "Engine/Engine.h"
#include "Gameplay/PostProcessManager.h"
#include "Gameplay/WaveManager.h"
#include "Materials/Material.h"

namespace
{
	// Shared by the cloud material built in SetUp and the read in Look(), so that both address the
	// same parameter.
	const FName StormScaleName(TEXT("Storm Scale"));

	// Everything a fade moves, as the player would see it.
	struct FLook
	{
		float Main = 0.0f;
		float Battle = 0.0f;
		float Intensity = 0.0f;
		float Temperature = 0.0f;
		float Fog = 0.0f;
		float StormScale = 0.0f;
		float SkyScale = 0.0f;
		bool bSkyVisible = false;
		bool bEmbers = false;

		// Compares every member, the floats exactly. This works because the looks, the frame time
		// and the midpoints used here are all exactly representable in binary; other numbers could
		// miss by a rounding error.
		bool operator==(const FLook&) const = default;
	};

	// Lets the test framework print both looks in readable form when a comparison fails.
	std::ostream& operator<<(std::ostream& Out, const FLook& L)
	{
		return Out << "Main " << L.Main << " Battle " << L.Battle << " light " << L.Intensity << "/" << L.Temperature << " fog " << L.Fog
				   << " storm " << L.StormScale << " sky " << L.SkyScale << (L.bSkyVisible ? " shown" : " hidden")
				   << (L.bEmbers ? " embers" : " no embers");
	}

	// The calm and storm ends of the fixture's level.
	const FLook Calm{1.0f, 0.0f, 10.0f, 6500.0f, 0.5f, 0.0f, 1.0f, false, false};
	// SetUp copies the light, fog, cloud and sky values from here into the manager. The calm
	// values are never given to it, so it has to take them from the scene to be able to fade back.
	const FLook Storm{0.0f, 1.0f, 2.0f, 4500.0f, 2.5f, 1.0f, 3.0f, true, true};

	// A level with the calm look on, its scene objects given to a manager as content does, and a
	// wave manager whose events the tests raise. Frames are a quarter second; a fade is a second.
	class PostProcessManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// With a fade of one second, two ticks are half of it and four are the whole.
			World.DeltaSeconds = 0.25f;
			// The message list belongs to the global engine object and outlives a test's world. A
			// message left by an earlier test would satisfy Messaged() wrongly.
			GEngine->ClearOnScreenDebugMessages();
			Main = World.Place<APostProcessVolume>(APostProcessVolume::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, TEXT("Main"));
			Battle = World.Place<APostProcessVolume>(APostProcessVolume::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, TEXT("Battle"));
			// The starting values from here to the sky's visibility repeat those in Calm by hand,
			// so change both together.
			Main->BlendWeight = 1.0f;
			Battle->BlendWeight = 0.0f;
			Sun = World.Place<ADirectionalLight>();
			Sun->GetComponent()->SetIntensity(10.0f);
			Sun->GetComponent()->SetTemperature(6500.0f);
			Fog = World.Place<AExponentialHeightFog>();
			Fog->GetComponent()->SetVolumetricFogExtinctionScale(0.5f);
			Clouds = World.Place<AVolumetricCloud>();
			UMaterial* CloudBase = NewObject<UMaterial>(World.Get());
			// The parameter must exist in the base material for the manager's dynamic instance to
			// have something to override.
			CloudBase->ScalarParameters.Add(StormScaleName, 0.0f);
			Clouds->GetVolumetricCloudComponent()->SetMaterial(CloudBase);
			Sky = World.Place<AStaticMeshActor>();
			Sky->GetStaticMeshComponent()->SetVisibility(false);
			Embers = World.Place<ANiagaraActor>();
			Waves = World.Place<AWaveManager>();
			Manager = World.Place<APostProcessManager>();

			// The manager finds its volumes by these map keys.
			Volumes().Add(TEXT("Main"), Main);
			Volumes().Add(TEXT("Battle"), Battle);
			// ReflectedMember gives a reference to the property of that name, so each assignment
			// writes straight into the manager.
			ReflectedMember<TObjectPtr<ADirectionalLight>>(Manager, TEXT("DirectionalLight")) = Sun;
			ReflectedMember<float>(Manager, TEXT("StormLightIntensity")) = Storm.Intensity;
			ReflectedMember<float>(Manager, TEXT("StormLightTemperature")) = Storm.Temperature;
			ReflectedMember<TObjectPtr<AExponentialHeightFog>>(Manager, TEXT("ExponentialHeightFog")) = Fog;
			ReflectedMember<float>(Manager, TEXT("VolumetricFogExtinctionScale")) = Storm.Fog;
			ReflectedMember<TObjectPtr<AVolumetricCloud>>(Manager, TEXT("VolumetricCloud")) = Clouds;
			ReflectedMember<float>(Manager, TEXT("StormScale")) = Storm.StormScale;
			ReflectedMember<TObjectPtr<AStaticMeshActor>>(Manager, TEXT("SkyDome")) = Sky;
			ReflectedMember<float>(Manager, TEXT("SkyDomeScale")) = Storm.SkyScale;
			ReflectedMember<TObjectPtr<ANiagaraActor>>(Manager, TEXT("EmbersParticles")) = Embers;
			FadeDuration() = 1.0f;
		}

		// Kept apart from SetUp so that a test can first change the manager's volumes or fade
		// duration and have play begin with them.
		void Start()
		{
			World.StartPlay();
			// The level's embers are off between waves.
			Embers->GetNiagaraComponent()->Deactivate();
		}

		// Returned by reference: tests add to and remove from the manager's own map.
		TMap<FString, TObjectPtr<APostProcessVolume>>& Volumes() { return ReflectedMember<TMap<FString, TObjectPtr<APostProcessVolume>>>(Manager, TEXT("PostProcessVolumes")); }
		float& FadeDuration() { return ReflectedMember<float>(Manager, TEXT("FadeDuration")); }

		// Reads the scene objects and not the manager, so a test sees what was really applied. The
		// cloud material is fetched afresh each time because the manager replaces it when play
		// starts.
		FLook Look() const
		{
			FLook L;
			L.Main = Main->BlendWeight;
			L.Battle = Battle->BlendWeight;
			L.Intensity = Sun->GetComponent()->Intensity;
			L.Temperature = Sun->GetComponent()->Temperature;
			L.Fog = Fog->GetComponent()->VolumetricFogExtinctionScale;
			Clouds->GetVolumetricCloudComponent()->GetMaterial()->GetScalarParameterValue(StormScaleName, L.StormScale);
			// Only X is read, which stands for the whole scale as long as the dome is scaled
			// evenly.
			L.SkyScale = float(Sky->GetActorScale3D().X);
			L.bSkyVisible = Sky->GetStaticMeshComponent()->IsVisible();
			L.bEmbers = Embers->GetNiagaraComponent()->IsActive();
			return L;
		}

		// Half-way from one look to another, with the sky and the embers as given.
		static FLook Between(const FLook& From, const FLook& To, bool bSkyVisible, bool bEmbers)
		{
			// A plain average, for example light intensity 10 and 2 giving 6, or temperature 6500
			// and 4500 giving 5500. The two flags switch instead of blending, so the caller
			// supplies them.
			auto Mid = [](float A, float B) { return (A + B) / 2.0f; };
			return FLook{Mid(From.Main, To.Main), Mid(From.Battle, To.Battle), Mid(From.Intensity, To.Intensity), Mid(From.Temperature, To.Temperature),
				Mid(From.Fog, To.Fog), Mid(From.StormScale, To.StormScale), Mid(From.SkyScale, To.SkyScale), bSkyVisible, bEmbers};
		}

		bool Messaged(const TCHAR* Text) const
		{
			// The whole text must match, not just a part of it.
			return GEngine->ScreenMessages.ContainsByPredicate([Text](const FScreenMessage& M) { return M.Message == Text; });
		}

		FTestWorld World;
		APostProcessVolume* Main = nullptr;
		APostProcessVolume* Battle = nullptr;
		ADirectionalLight* Sun = nullptr;
		AExponentialHeightFog* Fog = nullptr;
		AVolumetricCloud* Clouds = nullptr;
		AStaticMeshActor* Sky = nullptr;
		ANiagaraActor* Embers = nullptr;
		AWaveManager* Waves = nullptr;
		APostProcessManager* Manager = nullptr;
	};

	TEST_F(PostProcessManagerTest, AWaveFadesToTheStormAndItsEndFadesBack)
	{
		Start();
		// The manager ticks only while a fade is running.
		EXPECT_FALSE(Manager->IsActorTickEnabled());
		// The clouds now draw with the manager's own instance of their material.
		EXPECT_TRUE(Clouds->GetVolumetricCloudComponent()->GetMaterial()->IsA(UMaterialInstanceDynamic::StaticClass()));
		// Swapping the cloud material must not alter the look, and the checks below all build on
		// this starting point.
		ASSERT_EQ(Look(), Calm);

		Waves->OnWaveStarted.Broadcast();
		EXPECT_TRUE(Manager->IsActorTickEnabled());
		FLook AtStart = Calm;
		AtStart.bSkyVisible = true;
		AtStart.bEmbers = true;
		// The sky and the embers switch on within the broadcast itself, before any tick, while the
		// faded values have not moved yet.
		EXPECT_EQ(Look(), AtStart);
		EXPECT_TRUE(Messaged(TEXT("FadePostProcess")));
		World.Tick(2);
		EXPECT_EQ(Look(), Between(Calm, Storm, true, true));
		World.Tick(2);
		EXPECT_EQ(Look(), Storm);
		EXPECT_FALSE(Manager->IsActorTickEnabled());

		Waves->OnWaveEnded.Broadcast();
		FLook BackStart = Storm;
		BackStart.bEmbers = false;
		// The embers go out at once, but the sky dome stays visible until the fade back is
		// complete, since it is still shrinking from 3 to 1.
		EXPECT_EQ(Look(), BackStart);
		World.Tick(2);
		EXPECT_EQ(Look(), Between(Storm, Calm, true, false));
		World.Tick(2);
		EXPECT_EQ(Look(), Calm);
		EXPECT_FALSE(Manager->IsActorTickEnabled());
	}

	TEST_F(PostProcessManagerTest, AWaveStartedDuringTheFadeBackTurnsItToTheStormFromWhereItIs)
	{
		Start();
		Waves->OnWaveStarted.Broadcast();
		World.Tick(4);
		Waves->OnWaveEnded.Broadcast();
		World.Tick(2);
		const FLook HalfWay = Between(Storm, Calm, true, false);
		ASSERT_EQ(Look(), HalfWay);

		Waves->OnWaveStarted.Broadcast();
		FLook Turned = HalfWay;
		Turned.bEmbers = true;
		EXPECT_EQ(Look(), Turned);
		World.Tick(2);
		// The new fade starts from the current values and takes its full second again. Light
		// intensity goes from 6 toward 2, so it is 4 after two ticks and reaches 2 after two more.
		EXPECT_EQ(Look(), Between(HalfWay, Storm, true, true));
		World.Tick(2);
		EXPECT_EQ(Look(), Storm);
	}

	TEST_F(PostProcessManagerTest, AWaveEndDuringTheFadeToTheStormTurnsItBack)
	{
		Start();
		Waves->OnWaveStarted.Broadcast();
		World.Tick(2);
		const FLook HalfWay = Between(Calm, Storm, true, true);
		Waves->OnWaveEnded.Broadcast();
		World.Tick(2);
		// Intensity had reached 6 on its way down to 2, so half-way back to 10 it is 8.
		EXPECT_EQ(Look(), Between(HalfWay, Calm, true, false));
		World.Tick(2);
		EXPECT_EQ(Look(), Calm);
	}

	TEST_F(PostProcessManagerTest, WithoutAMainVolumeAWaveChangesNothing)
	{
		Volumes().Remove(TEXT("Main"));
		Start();
		Waves->OnWaveStarted.Broadcast();
		EXPECT_TRUE(Messaged(TEXT("Main post process volume not found")));
		EXPECT_FALSE(Manager->IsActorTickEnabled());
		World.Tick(4);
		// The whole look is compared, so the sky and the embers must not have switched on either.
		EXPECT_EQ(Look(), Calm);
	}

	TEST_F(PostProcessManagerTest, AMissingSceneObjectLeavesTheLookAndKeepsTheManagerTicking)
	{
		Volumes().Remove(TEXT("Battle"));
		Start();
		Waves->OnWaveStarted.Broadcast();
		// Eight ticks are two seconds, twice the fade's length. The sky and the embers switch on
		// with the wave, but no faded value moves, not even the main volume's weight, and the fade
		// never counts as finished.
		World.Tick(8);
		FLook Unchanged = Calm;
		Unchanged.bSkyVisible = true;
		Unchanged.bEmbers = true;
		EXPECT_EQ(Look(), Unchanged);
		EXPECT_TRUE(Manager->IsActorTickEnabled());
	}

	TEST_F(PostProcessManagerTest, KeysInAnotherCaseFindTheVolumes)
	{
		// Clears the usual keys first, so that only the odd spellings remain. FString map keys
		// hash and compare without regard to case, which is what lets the manager find them.
		Volumes().Empty();
		Volumes().Add(TEXT("mAIN"), Main);
		Volumes().Add(TEXT("BATTLE"), Battle);
		Start();
		Waves->OnWaveStarted.Broadcast();
		World.Tick(4);
		EXPECT_EQ(Look(), Storm);
	}

	TEST_F(PostProcessManagerTest, AZeroFadeDurationEndsEachFadeInItsFirstFrame)
	{
		// With no duration there is no fraction of elapsed time to compute, so the first tick has
		// to land exactly on the end values, in both directions.
		FadeDuration() = 0.0f;
		Start();
		Waves->OnWaveStarted.Broadcast();
		World.Tick();
		EXPECT_EQ(Look(), Storm);
		EXPECT_FALSE(Manager->IsActorTickEnabled());
		Waves->OnWaveEnded.Broadcast();
		World.Tick();
		EXPECT_EQ(Look(), Calm);
	}
}
