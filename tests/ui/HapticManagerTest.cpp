// The haptics switch: its stored value, its pulses, and the single manager.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "platform/ScriptedHaptics.h"
#include "platform/Services.h"
#include "ui/HapticManager.h"

namespace {

// Checks the haptics switch against a scripted device that records its pulses. The switch and the
// manager instance are static and outlive a test, so SetUp restores both and installs a fresh
// recorder before a manager is added. One world step after adding a manager lets it read the
// stored value or give way to an earlier one.
class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        HapticManager::Instance.Reset();
        HapticManager::hapticEnabled = true;
        haptics = std::make_shared<platform::ScriptedHaptics>();
        platform::Services s;
        s.haptics = haptics;
        platform::Services::Install(s);
    }
    void TearDown() override {
        platform::Services::Reset();
        HapticManager::Instance.Reset();
    }
    // Declared before the world, so the store is destroyed after it.
    engine::Prefs::ScopedStore store;
    engine::World world;
    std::shared_ptr<platform::ScriptedHaptics> haptics;
};

TEST_F(HapticManagerTest, StoredSwitchDecidesWhetherPulsesReachTheDevice) {
    // Stored before the manager exists: SetUp leaves hapticEnabled true, so it is this 0 that
    // silences the first pulse.
    engine::Prefs::SetInt("haptic", 0);
    world.CreateObject("Haptics")->AddComponent<HapticManager>();
    world.Step(1.0f / 30.0f);
    HapticManager::HapticLight();
    EXPECT_TRUE(haptics->Calls().Calls().empty());
    HapticManager::EnableHaptic();
    EXPECT_EQ(engine::Prefs::GetInt("haptic"), 1);
    HapticManager::HapticLight();
    HapticManager::HapticMedium();
    HapticManager::HapticHeavy();
    EXPECT_EQ(haptics->Calls().Lines(), (std::vector<std::string>{"Pulse(Light)", "Pulse(Medium)", "Pulse(Heavy)"}));
    HapticManager::DisableHaptic();
    // With a default of 1 a missing key would fail here, so reading 0 proves the value was
    // written.
    EXPECT_EQ(engine::Prefs::GetInt("haptic", 1), 0);
}

TEST_F(HapticManagerTest, SecondManagerRemovesItself) {
    auto* first = world.CreateObject("H1")->AddComponent<HapticManager>();
    auto* second = world.CreateObject("H2");
    second->AddComponent<HapticManager>();
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(HapticManager::Instance.Get(), first);
    // Just the extra component goes; its object is still there to be asked.
    EXPECT_EQ(second->GetComponent<HapticManager>(), nullptr);
}

}  // namespace
