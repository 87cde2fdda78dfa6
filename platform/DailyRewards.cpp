// Names of the daily-rewards enumerations, and the silent window used while nothing is installed.
#include "platform/DailyRewards.h"

#include <cctype>

namespace platform {

// The silent window drops every handler it is given, yet a non-empty one still gets an id from a
// counter that the three subscribe methods share, and an empty one gets 0. The rest turns
// enumeration values into names and names back into prize types; the parser compares against
// ToString, so the spellings are kept in one place.
SubscriptionId NullDailyRewards::SubscribePrizeClaimed(std::function<void(int)> handler) {
    return handler ? nextId_++ : 0;
}
SubscriptionId NullDailyRewards::SubscribeButton(std::function<void(DailyRewardsButton)> handler) {
    return handler ? nextId_++ : 0;
}
SubscriptionId NullDailyRewards::SubscribeSetUp(std::function<void()> handler) { return handler ? nextId_++ : 0; }

const char* ToString(PrizeType type) {
    switch (type) {
        case PrizeType::Coins: return "Coins";
        case PrizeType::Gems: return "Gems";
        case PrizeType::BoosterX2: return "BoosterX2";
        case PrizeType::RollerBlades: return "RollerBlades";
        case PrizeType::Magnet: return "Magnet";
        case PrizeType::Skin: return "Skin";
        case PrizeType::Infinite: return "Infinite";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "Coins";
}

const char* ToString(DailyRewardsButton button) {
    switch (button) {
        case DailyRewardsButton::Claim: return "Claim";
        case DailyRewardsButton::Close: return "Close";
        case DailyRewardsButton::CloseWindow: return "CloseWindow";
    }
    return "Claim";
}

std::optional<PrizeType> ParsePrizeType(std::string_view name) {
    // Relies on the enumerators staying contiguous from 0 with Infinite last; a type added after
    // it would never be matched.
    for (int i = 0; i <= static_cast<int>(PrizeType::Infinite); ++i) {
        const auto type = static_cast<PrizeType>(i);
        const std::string_view candidate = ToString(type);
        // Equal lengths let the loop below index both strings with k. An empty name fails here for
        // every type.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(candidate[k]));
        if (same) return type;
    }
    return std::nullopt;
}

}  // namespace platform
