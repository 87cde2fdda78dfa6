// Shown and pending on-screen ads, shared by the desktop channel and its test double.
#include "platform/DockedAds.h"

#include <algorithm>

namespace platform {

// Keeps a small list of on-screen ads and moves each from Pending to Shown once its placement
// loads. Open adds or refreshes an entry, Promote upgrades waiting ones, and Close removes the
// entry, so Closed is simply the absence of one. Reopening with loaded false does not demote a
// shown ad.
DockedAds::State DockedAds::Open(const std::string& placement, std::optional<ScreenRect> rect, bool loaded) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.placement == placement; });
    if (it == entries_.end()) {
        entries_.push_back({placement, State::Pending, rect});
        // The insertion may move the storage, so the iterator is taken anew.
        it = entries_.end() - 1;
    }
    it->rect = rect;
    if (loaded) it->state = State::Shown;
    return it->state;
}

DockedAds::State DockedAds::Close(const std::string& placement) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.placement == placement; });
    if (it == entries_.end()) return State::Closed;
    // Copied first, because erasing destroys the entry.
    const State was = it->state;
    entries_.erase(it);
    return was;
}

std::vector<std::string> DockedAds::Promote(const std::function<bool(const std::string&)>& isLoaded) {
    std::vector<std::string> shown;
    for (Entry& e : entries_) {
        // Shown entries are not asked again. The callback must not open or close ads here, as that
        // would invalidate the loop.
        if (e.state == State::Pending && isLoaded(e.placement)) {
            e.state = State::Shown;
            shown.push_back(e.placement);
        }
    }
    return shown;
}

DockedAds::State DockedAds::StateOf(const std::string& placement) const {
    for (const Entry& e : entries_)
        if (e.placement == placement) return e.state;
    return State::Closed;
}

const char* ToString(DockedAds::State state) {
    switch (state) {
        case DockedAds::State::Closed: return "Closed";
        case DockedAds::State::Pending: return "Pending";
        case DockedAds::State::Shown: return "Shown";
    }
    return "Closed";
}

}  // namespace platform
