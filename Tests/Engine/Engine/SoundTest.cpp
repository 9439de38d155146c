/*
 * Plays a cue through the gameplay statics in a test world and reads back the world's record of
 * what was played. Calls that lack a sound or a world leave no entry, and the record is emptied on
 * request.
 */
#include "TestWorld.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundAttenuation.h"
#include "Sound/SoundCue.h"

#include <gtest/gtest.h>

TEST(Sound, PlayedSoundsAreRecordedInTheirWorldInOrder)
{
	FTestWorld World;
	World.StartPlay();
	AActor* Owner = World.Spawn<AActor>();
	USoundCue* Hit = NewObject<USoundCue>(GetTransientPackage(), USoundCue::StaticClass(), FName(TEXT("HitCue")));
	USoundAttenuation* Falloff = NewObject<USoundAttenuation>();
	// Moves the clock off zero, so that the recorded WorldTime of 0.5 can be told from a field
	// nobody set.
	World.AdvanceSeconds(0.5);

	UGameplayStatics::PlaySoundAtLocation(Owner, Hit, FVector(1, 2, 3), FRotator(0, 45, 0), 0.5f, 2.0f, 0.25f, Falloff, nullptr, Owner);
	UGameplayStatics::PlaySound2D(Owner, Hit, 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	// Nothing plays without a sound or a world.
	UGameplayStatics::PlaySoundAtLocation(Owner, nullptr, FVector::ZeroVector, FRotator::ZeroRotator);
	UGameplayStatics::PlaySound2D(nullptr, Hit);
	// The context object here is a cue outside any world, so there is no record to write to and
	// the call is dropped.
	UGameplayStatics::PlaySound2D(NewObject<USoundCue>(), Hit);

	const TArray<FRecordedSound>& Sounds = World->GetRecordedSounds();
	ASSERT_EQ(Sounds.Num(), 2);
	EXPECT_EQ(Sounds[0].Sound.Get(), Hit);
	EXPECT_EQ(Sounds[0].SoundPath, Hit->GetPathName());
	EXPECT_FALSE(Sounds[0].bIs2D);
	EXPECT_EQ(Sounds[0].Location, FVector(1, 2, 3));
	EXPECT_EQ(Sounds[0].Rotation, FRotator(0, 45, 0));
	EXPECT_EQ(Sounds[0].VolumeMultiplier, 0.5f);
	EXPECT_EQ(Sounds[0].PitchMultiplier, 2.0f);
	EXPECT_EQ(Sounds[0].StartTime, 0.25f);
	EXPECT_EQ(Sounds[0].Attenuation.Get(), Falloff);
	EXPECT_EQ(Sounds[0].OwningActor.Get(), Owner);
	EXPECT_NEAR(Sounds[0].WorldTime, 0.5, 1e-6);
	EXPECT_TRUE(Sounds[1].bIs2D);
	EXPECT_TRUE(Sounds[1].bIsUISound);
	World->ClearRecordedSounds();
	EXPECT_TRUE(World->GetRecordedSounds().IsEmpty());
}
