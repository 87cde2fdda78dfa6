// Settings of the desktop services: one JSON file, overridden by command-line flags, every value defaulted.
#pragma once

#include "platform/DesktopChannelSdk.h"
#include "platform/DesktopDailyRewards.h"
#include "platform/DesktopPublisherKit.h"
#include "platform/ScreenShakeHaptics.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every key, its type, range and default is listed in platform/README.md.
struct DesktopSettings {
    DesktopKitSettings kit;
    DesktopChannelSettings channel;
    ScreenShakeSettings haptics;
    DesktopDailyRewardsSettings dailyRewards;
    std::string androidCustomSettings;
    std::string streamingAssetsFolder = "content/StreamingAssets";
};

struct SettingsLoad {
    DesktopSettings settings;
    std::string file;                    // the file that was read; empty when none was
    std::vector<std::string> problems;   // each was also written to the engine log
    std::vector<std::string> otherArgs;  // arguments that are not platform flags, in order, for the app
};

// Reads JSON text (comments allowed) over the defaults. A missing key keeps its default; a value of the
// wrong type or out of range keeps its default with a warning; unknown keys are reported and ignored;
// text that is not a JSON object leaves every default. Never throws.
DesktopSettings ParseDesktopSettings(std::string_view jsonText, std::vector<std::string>* problems = nullptr);

// Defaults, then the file (`--settings=PATH`, else `defaultFile`; a missing default file is normal),
// then the flags `--group.key=value` in order, e.g. --channel.name=oppo --kit.initDelay=2
// --channel.config.jg=45 --channel.ads.shop_mfzs=failed --kit.remoteItems.ABTestRemoteConfig.Town=true.
// Flag values read as true/false, numbers, JSON arrays or objects when they start with [ or {, else text.
SettingsLoad LoadDesktopSettings(const std::vector<std::string>& args, const std::string& defaultFile);

}  // namespace platform
