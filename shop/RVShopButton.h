// Free gems for a number of "shop_mfzs" videos; buttons asking the same number share the count, and a play-again
// reported with a view adds a bonus.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}
class TextLabel;

class RVShopButton : public engine::Component {
public:
    static constexpr int PlayAgainReward = 35;
    static constexpr const char* Placement = "shop_mfzs";

    engine::Handle<engine::Button> button;
    engine::Handle<TextLabel> txtTitle;
    engine::Handle<TextLabel> txtWatchVideoTimes;
    int requiredVideoTimes = 1;
    int reward = 0;

    static std::string CountKey(int requiredVideoTimes) { return "ShopDiamond" + std::to_string(requiredVideoTimes); }
    // Videos watched toward the next reward, read within 0..required-1 whatever the store holds.
    int GetCount() const;

    void Buy();
    void SuccReward(bool isPlayAgain);
    void Close();
    bool IsWaitingForVideo() const { return waiting_; }

    void OnStart() override;

private:
    int Required() const { return requiredVideoTimes > 0 ? requiredVideoTimes : 1; }
    void ShowCount();
    bool waiting_ = false;
};
