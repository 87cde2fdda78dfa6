// Ads that stay on screen (banner, native ad, mini-video): shown, or waiting for their placement to load.
#pragma once

#include "platform/ChannelSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One entry per placement, in the order they were first opened.
class DockedAds {
public:
    enum class State { Closed, Pending, Shown };
    struct Entry {
        std::string placement;
        State state = State::Pending;
        std::optional<ScreenRect> rect;  // none for the banner
    };

    // Reopening a placement keeps its place and takes the new rectangle; a shown ad stays shown.
    State Open(const std::string& placement, std::optional<ScreenRect> rect, bool loaded);
    // Returns the state it had: Pending means a pending open was cancelled.
    State Close(const std::string& placement);
    // Pending entries whose placement now loads become shown; returns those placements.
    std::vector<std::string> Promote(const std::function<bool(const std::string&)>& isLoaded);

    State StateOf(const std::string& placement) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

const char* ToString(DockedAds::State state);

}  // namespace platform
