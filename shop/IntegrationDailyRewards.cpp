// The daily prizes: the replacement once every day was claimed, each prize type's effect, and the icon flight.
#include "shop/IntegrationDailyRewards.h"

#include <algorithm>

#include "boosters/InfiniteStackBooster.h"
#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "ui/OldGenericRewardAnimator.h"

// Turns a claimed day of the daily-rewards window into its effect in the game. While enabled, the
// component is subscribed to the claim event; a claim looks up the day's prize, and GiveReward
// picks the prize or its replacement and hands it to Grant. Grant reports whether anything was
// given, and only then do coins and gems get their icon flight. The service is kept from OnEnable
// to OnDisable so that the subscription ends on the object it was made on.
void IntegrationDailyRewards::OnEnable() {
    engine::Handle<IntegrationDailyRewards> self(this);
    service_ = platform::Services::Instance().dailyRewards;
    claimed_ = service_->SubscribePrizeClaimed([self](int day) {
        if (IntegrationDailyRewards* s = self.Get()) s->OnClaimPrizeDailyRewards(day);
    });
}

void IntegrationDailyRewards::OnDisable() {
    if (service_ && claimed_) service_->UnsubscribePrizeClaimed(claimed_);
    service_.reset();
    claimed_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    std::optional<platform::DailyPrize> prize = platform::Services::Instance().dailyRewards->Prize(day);
    if (!prize) {
        engine::Log::Warning("IntegrationDailyRewards: the window has no prize for day " + std::to_string(day));
        return;
    }
    GiveReward(*prize);
    platform::Services::Instance().kit->CustomEvent({"DailyRewards:" + std::to_string(day), {}, false});
    // Comes after GiveReward, so prefs written by the grant are part of the save.
    engine::Prefs::Save();
}

bool IntegrationDailyRewards::Grant(platform::PrizeType type, int amount, InfiniteStackBooster* infinite) {
    using platform::PrizeType;
    // A prize of nothing (or less) would take coins or gems away, or start a boost that is already over.
    if (amount <= 0 && type != PrizeType::Skin) {
        engine::Log::Warning(std::string("daily prize ") + platform::ToString(type) + " of " + std::to_string(amount) +
                             " grants nothing");
        return false;
    }
    // Timed prizes give their amount in minutes: 15 becomes 900 seconds. Coins, gems and skins use
    // the plain amount.
    const float seconds = static_cast<float>(amount) * 60.0f;
    MainPlayer* cook = MainPlayer::Instance.Get();
    // Returns false so that a case can log and leave in one statement.
    auto noCook = [type] {
        engine::Log::Warning(std::string("daily prize ") + platform::ToString(type) + ": no cook in this scene");
        return false;
    };
    switch (type) {
        case PrizeType::Coins:
            if (CoinCount* wallet = CoinCount::Instance.Get()) {
                wallet->AddCoins(amount);
                return true;
            }
            engine::Log::Warning("daily prize Coins: no coin wallet in this scene");
            return false;
        case PrizeType::Gems: PlayerProfile::Instance()->AddGems(amount); return true;
        case PrizeType::BoosterX2:
            if (!cook) return noCook();
            cook->EnableDoubleEarnings(seconds);
            return true;
        case PrizeType::RollerBlades:
            if (!cook) return noCook();
            cook->EnableRollerSkatesForTime(seconds);
            return true;
        case PrizeType::Magnet:
            if (!cook) return noCook();
            cook->EnableMagnetForTime(seconds);
            return true;
        case PrizeType::Skin:
            if (SkinManager* skins = SkinManager::Instance.Get()) {
                skins->DailyRewardSkin(amount);
                return true;
            }
            engine::Log::Warning("daily prize Skin: no skin manager");
            return false;
        case PrizeType::Infinite:
            if (!infinite) {
                engine::Log::Warning("daily prize Infinite: no infinite-stack booster to give it");
                return false;
            }
            infinite->GiveBooster(seconds);
            return true;
    }
    // Reached only by a type value that none of the cases names; it counts as not granted.
    return false;
}

void IntegrationDailyRewards::GiveReward(const platform::DailyPrize& prize) {
    platform::PrizeType type = prize.type;
    int amount = prize.reward;
    // The replacement needs both a prize that has one and a window whose days were all claimed.
    // Type and amount change together, so 100 coins may become 5 gems.
    if (prize.hasReplace && platform::Services::Instance().dailyRewards->ClaimedAll()) {
        type = prize.replaceType;
        amount = prize.replaceReward;
    }
    InfiniteStackBooster* infinite = infiniteBooster.Get();
    // The assigned booster comes first; the world is searched only without one. If that finds none
    // either, Grant refuses an Infinite prize and the other types are unaffected.
    if (!infinite) infinite = world().FindFirst<InfiniteStackBooster>(true);
    // A prize that was not granted must not send icons flying.
    if (!Grant(type, amount, infinite)) return;
    if (type == platform::PrizeType::Coins) PlayGemsAnimation(nullptr, CoinsDestination.Get(), amount, false);
    if (type == platform::PrizeType::Gems) PlayGemsAnimation(nullptr, GemsDestination.Get(), amount, true);
}

void IntegrationDailyRewards::PlayGemsAnimation(engine::RectTransform* origin, engine::RectTransform* destination,
                                                int amount, bool useGem) {
    engine::RectTransform* from = Origin.Get();
    // Origin must be set and active even when the caller passes its own origin, which only
    // replaces the starting point afterwards.
    if (!from || !from->sceneObject().activeInHierarchy()) return;
    if (origin) from = origin;
    // Recorded before the animator and destination are checked, so these fields tell of a flight
    // that was asked for, even if none is played.
    ++animationsPlayed;
    lastAnimationAmount = amount;
    lastAnimationGem = useGem;
    OldGenericRewardAnimator* animator = OldGenericRewardAnimator::Instance();
    if (!animator || !destination) return;
    // A prize of 500 coins would otherwise fly 500 icons; the flight looks the same from 20 on.
    animator->AnimateCurrency(amount, std::min(amount, MaxIcons), from, destination, false, true, {}, {IconSize, IconSize}, 0, CircleSize,
                              {}, nullptr, useGem ? GemIcon : CoinIcon);
}
