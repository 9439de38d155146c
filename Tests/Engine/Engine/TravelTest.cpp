// Opening a level from game code: the frame that asked runs to its end, then the level named (by
// name among the project's maps, or by a soft pointer to its world) replaces the current one.

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/SoftObjectPtr.h"

TEST(Travel, OpenLevelWaitsForTheEndOfTheFrameByNameOrBySoftPointer)
{
	TWeakObjectPtr<UWorld> First;
	{
		FTestWorld World(TEXT("/Game/Maps/Start"));
		World.StartPlay();
		First = World.Get();

		UGameplayStatics::OpenLevel(World.Get(), FName(TEXT("LaunchBasic")));
		EXPECT_EQ(GEngine->GetCurrentWorld(), World.Get()) << "nothing changes before the frame ends";
		GEngine->Tick(1.0f / 60.0f);
	}
	EXPECT_FALSE(First.IsValid()) << "the level left is gone";
	UWorld* Second = GEngine->GetCurrentWorld();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetName(), TEXT("LaunchBasic"));
	EXPECT_TRUE(Second->HasBegunPlay());

	// A none name and a null pointer travel nowhere.
	UGameplayStatics::OpenLevel(Second, NAME_None);
	UGameplayStatics::OpenLevelBySoftObjectPtr(Second, TSoftObjectPtr<UWorld>());
	GEngine->Tick(1.0f / 60.0f);
	EXPECT_EQ(GEngine->GetCurrentWorld(), Second);

	UGameplayStatics::OpenLevelBySoftObjectPtr(Second, TSoftObjectPtr<UWorld>(FSoftObjectPath(FString(TEXT("/Game/Maps/ContentTestMap.ContentTestMap")))));
	EXPECT_EQ(GEngine->GetCurrentWorld(), Second);
	GEngine->Tick(1.0f / 60.0f);
	ASSERT_NE(GEngine->GetCurrentWorld(), nullptr);
	EXPECT_EQ(GEngine->GetCurrentWorld()->GetName(), TEXT("ContentTestMap"));
	GEngine->EndCurrentWorld();
}
