// The service set-up the game-object fixtures share: a scripted kit (initialised), channel, haptics and
// daily-rewards window logging into one call log, the process-wide state those services and the wallets touch
// reset before and after, and counters over the log.
#pragma once

#include <memory>
#include <string>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedDailyRewards.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "tests/support/GameFixture.h"

// The derived fixture resets its own statics and makes `world` after calling ServicesFixture::SetUp().
class ServicesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetServiceStatics();
        log = std::make_shared<platform::CallLog>();
        kit = std::make_shared<platform::ScriptedPublisherKit>(log);
        kit->FinishInit();
        channel = std::make_shared<platform::ScriptedChannelSdk>(log);
        dailyRewards = std::make_shared<platform::ScriptedDailyRewards>(log);
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        s.haptics = std::make_shared<platform::ScriptedHaptics>(log);
        s.dailyRewards = dailyRewards;
        platform::Services::Install(s);
    }
    void TearDown() override {
        world.reset();
        platform::Services::Reset();
        ResetServiceStatics();
        GameFixture::TearDown();
    }

    static void ResetServiceStatics() {
        MainPlayer::Instance.Reset();
        CoinCount::Instance.Reset();
        CoinGroup::AllCoinGroups.clear();
        Coin::CollectCoinsInvoke.Clear();
        PlayerProfile::ResetForTests();
        SDKManager::ResetForTests();
        OvelCanvas::ResetForTests();
        BrindlekitHelper::IsInAd = false;
    }

    int Events(const std::string& name) const { return Count("CustomEvent", name); }
    int Opens(const std::string& placement) const { return Count("OpenAd", placement); }
    // Calls named `call` whose first argument is `first`.
    int Count(const std::string& call, const std::string& first) const {
        int n = 0;
        for (const auto& c : log->Calls())
            if (c.name == call && !c.args.empty() && c.args[0] == first) ++n;
        return n;
    }
    int Gems() { return PlayerProfile::Instance()->gems(); }

    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::shared_ptr<platform::ScriptedChannelSdk> channel;
    std::shared_ptr<platform::ScriptedDailyRewards> dailyRewards;
};
