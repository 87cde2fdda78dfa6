// The channel cheat panel of cheat builds: coins, gems, a booster at once, and the ads switched off or on.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

class CheatPanel : public engine::Component {
public:
    static constexpr const char* AdsOffLabel = "打开广告";  // test mode on: the button turns ads back on
    static constexpr const char* AdsOnLabel = "关闭广告";
    static constexpr int CoinsPerPress = 1000;
    static constexpr int GemsPerPress = 1000;

    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnAddCoins;
    engine::Handle<engine::Button> btnAddGems;
    engine::Handle<engine::Button> btnAd;
    engine::Handle<engine::Button> btnCreateBooster;

    // Opens only in builds whose package mode is cheat.
    void Show();
    void Close();
    void AddCoins();
    void AddGems();
    void CreateBooster();
    void AdState();

    void OnCreate() override;

private:
    void ShowAdLabel();
    bool bound_ = false;
};
