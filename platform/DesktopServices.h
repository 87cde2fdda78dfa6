// Builds the desktop service set from settings, keeping typed handles for the front-end.
#pragma once

#include "platform/DesktopChannelSdk.h"
#include "platform/DesktopDailyRewards.h"
#include "platform/DesktopPublisherKit.h"
#include "platform/DesktopSettings.h"
#include "platform/ScreenShakeHaptics.h"
#include "platform/Services.h"

#include <memory>

namespace platform {

// The front-end draws the ad panels, the shake offset and the daily-rewards window from these.
struct DesktopServices {
    std::shared_ptr<DesktopPublisherKit> kit;
    std::shared_ptr<DesktopChannelSdk> channel;
    std::shared_ptr<ScreenShakeHaptics> haptics;
    std::shared_ptr<DesktopDailyRewards> dailyRewards;
    std::shared_ptr<FixedAndroidSettings> androidSettings;
    std::shared_ptr<FolderStreamingAssets> streamingAssets;

    Services AsServices() const;
};

// `storage` hooks the daily-rewards calendar to the preference store; without it the calendar lives in memory.
DesktopServices MakeDesktopServices(const DesktopSettings& settings, DesktopDailyRewards::Storage storage = {});

}  // namespace platform
