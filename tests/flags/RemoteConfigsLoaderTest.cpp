// The remote feature record: defaults, the fetch, the single loader, and the geometry swap it drives.
#include "FlagsFixture.h"
#include "engine/core/Log.h"
#include "flags/GamePlayFluidityABManagerDoorsWalls.h"
#include "platform/RemoteRecord.h"

namespace {

// Drives the loader in a real world against the scripted kit, and checks the static switches and
// record that callers read. A test places a record in the kit's answers, or leaves it out, then
// calls InitializeABTest, which logs the chosen group. Other tests step a frame to see which
// loader remains, or which of two object groups is active.
TEST_F(FlagsTest, RecordDefaultsHoldUntilTheFetchAndForMissingFields) {
    EXPECT_FALSE(ABTestManager::TestingDifferentLevelProgression());
    const ABTestRemoteConfig& c = RemoteConfigsLoader::CurrentConfig();
    EXPECT_EQ(c.ABTestGAName, "Default");
    EXPECT_TRUE(c.VIPCostumer);
    EXPECT_FALSE(c.Town);

    platform::RemoteRecord record;
    record.Set("ABTestGAName", std::string("GroupB"));
    record.Set("DifferentLevelProgression", true);
    // The default for this field is true, so a failed read that fell back to false would show in
    // the last check.
    record.Set("VIPCostumer", std::string("not a bool"));
    kit->answers.remoteItems["ABTestRemoteConfig"] = record;

    auto* loader = world.CreateObject("Loader")->AddComponent<RemoteConfigsLoader>();
    engine::Log::Capture log;
    loader->InitializeABTest();
    EXPECT_TRUE(log.Contains("ABTest : GroupB"));
    EXPECT_TRUE(ABTestManager::TestingDifferentLevelProgression());
    EXPECT_TRUE(RemoteConfigsLoader::CurrentConfig().VIPCostumer);  // unreadable value keeps the default
}

TEST_F(FlagsTest, MissingRemoteItemGivesTheDefaultRecord) {
    auto* loader = world.CreateObject("Loader")->AddComponent<RemoteConfigsLoader>();
    engine::Log::Capture log;
    loader->InitializeABTest();
    EXPECT_TRUE(log.Contains("ABTest : Default"));
    EXPECT_FALSE(ABTestManager::TestingDifferentLevelProgression());
}

TEST_F(FlagsTest, OnlyTheFirstLoaderStaysAndItSurvivesSceneLoads) {
    auto* first = world.CreateObject("Loader1")->AddComponent<RemoteConfigsLoader>();
    world.CreateObject("Loader2")->AddComponent<RemoteConfigsLoader>();
    // The checks wait for a full frame, so they do not demand that the duplicate vanish the moment
    // it is added.
    Frame();
    EXPECT_EQ(RemoteConfigsLoader::Instance(), first);
    EXPECT_EQ(world.FindObject("Loader2"), nullptr);
    EXPECT_EQ(first->sceneObject().scene(), world.persistentScene());
}

TEST_F(FlagsTest, InstanceFindsALoadedLoaderWhenNoneRegistered) {
    auto* loader = world.CreateObject("Loader")->AddComponent<RemoteConfigsLoader>();
    // Drops the static registration while the component stays in the world, so Instance has to
    // find it by searching.
    RemoteConfigsLoader::ResetForTests();
    EXPECT_EQ(RemoteConfigsLoader::Instance(), loader);
}

TEST_F(FlagsTest, FluidGameplaySwapsTheDoorsAndWallsBeforeTheFirstFrame) {
    auto* original = world.CreateObject("Original");
    auto* fluid = world.CreateObject("Fluid");
    fluid->SetActive(false);
    auto* swap = world.CreateObject("Swap")->AddComponent<GamePlayFluidityABManagerDoorsWalls>();
    // The groups are assigned after AddComponent and outside a batch, so the swap has to read them
    // later, during the first frame.
    swap->OriginalGroup = original;
    swap->FluidGroup = fluid;
    Frame();
    EXPECT_FALSE(original->activeSelf());
    EXPECT_TRUE(fluid->activeSelf());

    // Missing groups are skipped.
    world.CreateObject("Empty")->AddComponent<GamePlayFluidityABManagerDoorsWalls>();
    Frame();
}

}  // namespace
