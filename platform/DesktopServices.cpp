// Desktop service set assembly.
#include "platform/DesktopServices.h"

#include <utility>

namespace platform {

// Creates the desktop services from their settings groups and hands them out as the general set.
// AsServices assigns the same pointers instead of building new objects, so what the front-end
// changes through its typed handles is what the game sees.
Services DesktopServices::AsServices() const {
    Services s;
    s.kit = kit;
    s.channel = channel;
    s.haptics = haptics;
    s.dailyRewards = dailyRewards;
    s.androidSettings = androidSettings;
    s.streamingAssets = streamingAssets;
    return s;
}

DesktopServices MakeDesktopServices(const DesktopSettings& settings, DesktopDailyRewards::Storage storage) {
    DesktopServices d;
    d.kit = std::make_shared<DesktopPublisherKit>(settings.kit);
    d.channel = std::make_shared<DesktopChannelSdk>(settings.channel);
    d.haptics = std::make_shared<ScreenShakeHaptics>(settings.haptics);
    // The storage hooks are moved on, as only the daily rewards use them.
    d.dailyRewards = std::make_shared<DesktopDailyRewards>(settings.dailyRewards, std::move(storage));
    d.androidSettings = std::make_shared<FixedAndroidSettings>(settings.androidCustomSettings);
    d.streamingAssets = std::make_shared<FolderStreamingAssets>(settings.streamingAssetsFolder);
    return d;
}

}  // namespace platform
