// The typed remote feature record the publisher kit fills field by field.
#pragma once

#include <string>

namespace platform {
class RemoteRecord;
}

// Defaults are what the game runs with when the kit supplies nothing.
struct ABTestRemoteConfig {
    std::string ABTestGAName = "Default";
    bool OfflineEarnings = false;
    bool DailyReward = false;
    bool VIPCostumer = true;
    bool GameplayFluidity = false;
    bool ControlV1_7 = false;
    bool Town = false;
    bool MouseTrap = false;
    bool ClientSatisfaction = false;
    bool NewBoosters = false;
    bool DifferentLevelProgression = false;
    bool ControlV2_0 = false;

    // The kit's record type name; remote keys are the field names.
    static constexpr const char* TypeName = "ABTestRemoteConfig";
    // Fields missing from the record keep their defaults.
    static ABTestRemoteConfig FromRecord(const platform::RemoteRecord& record);
};
