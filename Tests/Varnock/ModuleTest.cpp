#include "Gameplay/WaveManager.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(GameModule, RegistersItselfAsThePrimaryGameModuleAndNamesTheProject)
{
	// Both happen during static initialisation, before anything starts the engine.
	EXPECT_STREQ(FApp::GetProjectName(), "Varnock");
	ASSERT_TRUE(FModuleManager::Get().IsModuleRegistered(FName(TEXT("Varnock"))));
	IModuleInterface* Module = FModuleManager::Get().LoadModule(FName(TEXT("Varnock")));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_EQ(FModuleManager::Get().LoadModule(FName(TEXT("Varnock"))), Module) << "loaded once";
}

TEST(GameModule, OwnsTheCompiledInScriptPackage)
{
	UPackage* Package = FindPackage(TEXT("/Script/Varnock"));
	ASSERT_NE(Package, nullptr);
	EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
}

// Structures lose their F whatever letter follows: the wave row "FwaveData" is "waveData".
TEST(GameModule, StructuresRegisterWithoutTheirPrefix)
{
	EXPECT_EQ(FindStructByName(TEXT("/Script/Varnock.waveData")), FwaveData::StaticStruct());
	EXPECT_EQ(FindStructByName(TEXT("/Script/Varnock.FwaveData")), nullptr);
	EXPECT_EQ(FindStructByName(TEXT("/Script/Varnock.DataWave")), FDataWave::StaticStruct());
}
