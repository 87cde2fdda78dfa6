// The silent channel used while nothing is installed, and rectangle text for records.
#include "platform/ChannelSdk.h"

#include "platform/CallLog.h"

namespace platform {

void NullChannelSdk::OpenAd(const std::string&, AdCompletion onClosed) {
    if (onClosed) onClosed({AdResult::NotLoaded, false});
}

void NullChannelSdk::FetchGameConfig(ConfigCompletion onFetched) {
    if (onFetched) onFetched(false);
}

std::string ToString(const ScreenRect& r) {
    return ArgText(static_cast<double>(r.x)) + " " + ArgText(static_cast<double>(r.y)) + " " +
           ArgText(static_cast<double>(r.width)) + "x" + ArgText(static_cast<double>(r.height));
}

}  // namespace platform
