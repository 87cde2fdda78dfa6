// Reads the remote feature record out of the kit's field map.
#include "flags/ABTestRemoteConfig.h"

#include "platform/RemoteRecord.h"

// Copies the kit's record, field by field, into a config that starts with its defaults, so an
// empty record gives VIPCostumer true and the other switches false. Each key must match the remote
// spelling exactly, including "VIPCostumer".
ABTestRemoteConfig ABTestRemoteConfig::FromRecord(const platform::RemoteRecord& record) {
    ABTestRemoteConfig c;
    record.Read("ABTestGAName", c.ABTestGAName);
    record.Read("OfflineEarnings", c.OfflineEarnings);
    record.Read("DailyReward", c.DailyReward);
    record.Read("VIPCostumer", c.VIPCostumer);
    record.Read("GameplayFluidity", c.GameplayFluidity);
    record.Read("ControlV1_7", c.ControlV1_7);
    record.Read("Town", c.Town);
    record.Read("MouseTrap", c.MouseTrap);
    record.Read("ClientSatisfaction", c.ClientSatisfaction);
    record.Read("NewBoosters", c.NewBoosters);
    record.Read("DifferentLevelProgression", c.DifferentLevelProgression);
    record.Read("ControlV2_0", c.ControlV2_0);
    return c;
}
