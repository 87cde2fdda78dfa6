// The process-wide service set and its harmless defaults.
#include "platform/Services.h"

#include "platform/DesktopPublisherKit.h"

#include <utility>

namespace platform {

Services& Services::Instance() {
    static Services instance = [] {
        Services s;
        s.FillDefaults();
        return s;
    }();
    return instance;
}

void Services::Install(Services services) {
    services.FillDefaults();
    // Swapped in first and the old set released after, so a service's destructor sees the new set.
    Services old = std::exchange(Instance(), std::move(services));
}

void Services::Reset() { Install({}); }

void Services::FillDefaults() {
    if (!kit) {
        DesktopKitSettings settings;
        settings.initDelay = 0.0f;
        kit = std::make_shared<DesktopPublisherKit>(settings);
    }
    if (!channel) channel = std::make_shared<NullChannelSdk>();
    if (!haptics) haptics = std::make_shared<NullHaptics>();
    if (!dailyRewards) dailyRewards = std::make_shared<NullDailyRewards>();
    if (!androidSettings) androidSettings = std::make_shared<FixedAndroidSettings>();
    if (!streamingAssets) streamingAssets = std::make_shared<NullStreamingAssets>();
}

void Services::Update(float unscaledDt) {
    // Copies keep each service alive through its own turn even if a completion installs another set.
    const Services current = *this;
    if (current.kit) current.kit->Update(unscaledDt);
    if (current.channel) current.channel->Update(unscaledDt);
    if (current.haptics) current.haptics->Update(unscaledDt);
    if (current.dailyRewards) current.dailyRewards->Update(unscaledDt);
}

}  // namespace platform
