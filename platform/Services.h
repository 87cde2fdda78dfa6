// The outside services the game talks to, with one process-wide set reachable from game code.
#pragma once

#include "platform/AndroidSettings.h"
#include "platform/ChannelSdk.h"
#include "platform/DailyRewards.h"
#include "platform/Haptics.h"
#include "platform/PublisherKit.h"
#include "platform/StreamingAssets.h"

#include <memory>

namespace platform {

// Slots left empty on Install get the defaults: a publisher kit that is ready at once (a desktop kit
// with default settings and no delay, so the loading flow never waits on a service nobody pumps), and
// silent channel, haptics, daily-rewards window, Android settings ("") and streaming assets (no files).
struct Services {
    std::shared_ptr<PublisherKit> kit;
    std::shared_ptr<ChannelSdk> channel;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<DailyRewards> dailyRewards;
    std::shared_ptr<AndroidSettings> androidSettings;
    std::shared_ptr<StreamingAssets> streamingAssets;

    // The installed set; every slot is filled.
    static Services& Instance();
    static void Install(Services services);
    // Back to the defaults everywhere; tests call it in their tear-down.
    static void Reset();

    // Pumps every service once; the app calls it once per frame with real seconds. A service replaced
    // during the pump still finishes its turn.
    void Update(float unscaledDt);

    void FillDefaults();
};

}  // namespace platform
