// Grants the prizes of the platform's daily-rewards window: coins and gems with their icon flight, timed boosts,
// a skin, the infinite stack.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "platform/DailyRewards.h"
#include "platform/Event.h"

namespace engine {
class RectTransform;
struct Sprite;
}  // namespace engine
class InfiniteStackBooster;

class IntegrationDailyRewards : public engine::Component {
public:
    static constexpr float IconSize = 100;
    static constexpr float CircleSize = 200;
    static constexpr int MaxIcons = 20;

    std::shared_ptr<const engine::Sprite> GemIcon;
    std::shared_ptr<const engine::Sprite> CoinIcon;
    engine::Handle<engine::RectTransform> Origin;
    engine::Handle<engine::RectTransform> CoinsDestination;
    engine::Handle<engine::RectTransform> GemsDestination;
    engine::Handle<InfiniteStackBooster> infiniteBooster;

    // The icon flights started (tests read them).
    int animationsPlayed = 0;
    int lastAnimationAmount = 0;
    bool lastAnimationGem = false;

    void OnClaimPrizeDailyRewards(int day);
    void GiveReward(const platform::DailyPrize& prize);
    void PlayGemsAnimation(engine::RectTransform* origin, engine::RectTransform* destination, int amount, bool useGem);

    // One prize's effect, without the icon flight; false (with a log line) when nothing could be granted. The
    // shop's reward entries use it too. Durations are amount minutes.
    static bool Grant(platform::PrizeType type, int amount, InfiniteStackBooster* infinite);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<platform::DailyRewards> service_;
    platform::SubscriptionId claimed_ = 0;
};
