// The player's money: adding and paying (saturated at the int32 limits), buying checks, the
// broadcast of each change, and the "AddMoney" and "SetMoney" console commands, which reach a
// living character only.

#include <gtest/gtest.h>

#include <limits>

#include "EventLog.h"
#include "TestWorld.h"
#include "Console/EngineConsole.h"
#include "Gameplay/VarnockCharacter.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"

namespace
{
	constexpr int32 MaxInt = std::numeric_limits<int32>::max();
	constexpr int32 MinInt = std::numeric_limits<int32>::min();

	// The arguments of each OnMoneyChanged broadcast made while it lives.
	class FMoneyBroadcasts
	{
	public:
		// Listening starts here, so tests set the starting amount before constructing this and
		// find only the later changes in the log.
		explicit FMoneyBroadcasts(AVarnockCharacter* Character) { Log.Listen(Character->OnMoneyChanged, TEXT("OnMoneyChanged")); }
		TArray<FString> Take() const { return Log.ArgsOf(TEXT("OnMoneyChanged")); }

	private:
		FEventLog Log;
	};

	class MoneyTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			Character = Cast<AVarnockCharacter>(World.GetPawn());
			// A fatal failure in SetUp makes the test framework skip the test body, so the tests
			// can use Character without checking it again.
			ASSERT_NE(Character, nullptr);
		}

		FTestWorld World;
		AVarnockCharacter* Character = nullptr;
		FStringOutputDevice Output;
	};

	TEST_F(MoneyTest, PayingBelowZeroStaysNegativeAndBroadcastsItsBits)
	{
		Character->SetMoney(20);
		FMoneyBroadcasts Broadcasts(Character);
		// 20 - 30 gives -10: a payment is not refused or stopped at zero. A price of 0 is then too
		// high, while a price of -10 just fits.
		Character->AddMoney(-30);
		EXPECT_EQ(Character->GetMoney(), -10);
		EXPECT_FALSE(Character->CanBuy(0));
		EXPECT_TRUE(Character->CanBuy(-10));
		const TArray<FString> Sent = Broadcasts.Take();
		ASSERT_EQ(Sent.Num(), 1);
		// The log holds the amount as an unsigned number, so -10 appears as 4294967286.
		EXPECT_EQ(Sent[0], FString::Printf(TEXT("%u"), uint32(-10))) << "the 32 bits of -10";
	}

	TEST_F(MoneyTest, CanBuyComparesWithTheCurrentAmountAndChangesNothing)
	{
		Character->SetMoney(150);
		FMoneyBroadcasts Broadcasts(Character);
		// A price equal to the amount is affordable, so 150 passes and 151 is the first to fail.
		EXPECT_TRUE(Character->CanBuy(150));
		EXPECT_FALSE(Character->CanBuy(151));
		EXPECT_TRUE(Character->CanBuy(-5));
		EXPECT_EQ(Character->GetMoney(), 150);
		EXPECT_TRUE(Broadcasts.Take().IsEmpty());
	}

	TEST_F(MoneyTest, SumsSaturateAtTheInt32Limits)
	{
		struct FCase
		{
			int32 Start;
			int32 Amount;
			int32 Expected;
		};
		// Covers overflow at both ends and sums that fit. The largest plus the smallest int32 is
		// exactly -1, so opposite signs must not be mistaken for an overflow.
		const FCase Cases[] = {
			{MaxInt - 5, 10, MaxInt},
			{MaxInt, MaxInt, MaxInt},
			{MinInt + 5, -10, MinInt},
			{MinInt, MinInt, MinInt},
			{MaxInt, MinInt, -1},
			{100, -250, -150},
			{0, 0, 0},
		};
		for (const FCase& C : Cases)
		{
			// Sets the amount outright, so no case depends on the result of the one before.
			Character->SetMoney(C.Start);
			Character->AddMoney(C.Amount);
			EXPECT_EQ(Character->GetMoney(), C.Expected) << C.Start << " + " << C.Amount;
		}
	}

	TEST_F(MoneyTest, EveryChangeBroadcastsTheNewAmountEvenWithoutChange)
	{
		FMoneyBroadcasts Broadcasts(Character);
		Character->AddMoney(0);
		Character->SetMoney(7);
		Character->SetMoney(7);
		Character->AddMoney(3);
		const TArray<FString> Sent = Broadcasts.Take();
		// The second SetMoney(7) and the AddMoney(0) are sent as well: listeners get one call for
		// each change request, not one for each new value.
		EXPECT_EQ(Sent, TArray<FString>({TEXT("0"), TEXT("7"), TEXT("7"), TEXT("10")}));
	}

	TEST_F(MoneyTest, AddMoneyCommandAddsFiveHundredPerCallAndBroadcasts)
	{
		IConsoleCommand* Command = IConsoleManager::Get().FindConsoleCommand(TEXT("AddMoney"));
		ASSERT_NE(Command, nullptr);
		EXPECT_STREQ(Command->GetHelp(), TEXT("Add money to the player"));
		EXPECT_EQ(Command->GetFlags(), ECVF_Default);

		Character->SetMoney(-100);
		FMoneyBroadcasts Broadcasts(Character);
		// From -100 the first call gives 400 and the second 900. The second spelling shows that
		// the command name is matched without regard to case.
		EXPECT_TRUE(FEngineConsole::Exec(TEXT("AddMoney"), Output));
		EXPECT_TRUE(FEngineConsole::Exec(TEXT("addmoney"), Output));
		EXPECT_EQ(Character->GetMoney(), 900);
		EXPECT_EQ(Broadcasts.Take(), TArray<FString>({TEXT("400"), TEXT("900")}));

		// Saturates like AddMoney.
		Character->SetMoney(MaxInt - 1);
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("AddMoney"), Output, World.Get());
		EXPECT_EQ(Character->GetMoney(), MaxInt);
	}

	TEST_F(MoneyTest, SetMoneyIsAnExecFunctionOfThePlayersPawn)
	{
		// The text after the name becomes the function's argument, sign included. Unlike the
		// AddMoney command, each call replaces the amount, so the second leaves -20 and not 30.
		EXPECT_TRUE(FEngineConsole::Exec(TEXT("SetMoney 50"), Output));
		EXPECT_EQ(Character->GetMoney(), 50);
		EXPECT_TRUE(FEngineConsole::Exec(TEXT("SetMoney -20"), Output));
		EXPECT_EQ(Character->GetMoney(), -20);
	}

	TEST_F(MoneyTest, CommandReachesOnlyALivingCharacter)
	{
		// Destroy ends play for the actor before it returns, so the lookup on the next line needs
		// no tick in between.
		Character->Destroy();
		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("AddMoney")), nullptr) << "unregistered at EndPlay";
		EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("AddMoney"), Output, World.Get()));

		// A new character registers it afresh and the command reaches it.
		AVarnockCharacter* Next = World.Spawn<AVarnockCharacter>();
		ASSERT_NE(Next, nullptr);
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("AddMoney"), Output, World.Get()));
		// The new character starts from zero, so exactly one command's worth shows that nothing
		// carried over from the destroyed one.
		EXPECT_EQ(Next->GetMoney(), 500);
	}

	TEST_F(MoneyTest, SecondCharacterLeavesTheFirstOnesCommandInPlace)
	{
		// The name is taken while the first lives: the second gets none, and its end removes nothing.
		AVarnockCharacter* Second = World.Spawn<AVarnockCharacter>();
		ASSERT_NE(Second, nullptr);
		IConsoleManager::Get().ProcessUserConsoleInput(TEXT("AddMoney"), Output, World.Get());
		EXPECT_EQ(Character->GetMoney(), 500);
		EXPECT_EQ(Second->GetMoney(), 0);
		// The second character's end must leave the registration alone. The command still works
		// afterwards and takes the first character from 500 to 1000.
		Second->Destroy();
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("AddMoney"), Output, World.Get()));
		EXPECT_EQ(Character->GetMoney(), 1000);
	}

	TEST(MoneyWorldEnd, EndingTheLevelUnregistersTheCommand)
	{
		{
			// The inner scope destroys the world at its closing brace, so the last lookup runs
			// after the level has ended.
			FTestWorld World;
			World.StartPlay(nullptr, AVarnockCharacter::StaticClass());
			ASSERT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("AddMoney")), nullptr);
		}
		EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("AddMoney")), nullptr);
	}
}
