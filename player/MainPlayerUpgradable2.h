// The player-upgrade pad in use: global keys, the fluid-gameplay speeds, a description label and an analytics event.
#pragma once

#include "player/MainPlayerUpgradable.h"

class TextLabel;

class MainPlayerUpgradable2 : public MainPlayerUpgradable {
public:
    static constexpr const char* Prefix = "MainPlayerUpgrade2";

    engine::Handle<TextLabel> descText;

protected:
    std::string KeyPrefix() const override { return Prefix; }
    void AdjustLoadedSpeeds() override;
    void UpdateDescription() override;
    const char* LockedMessage() const override { return "下一关解锁等级"; }
    void ReportUpgrade() override;
};
