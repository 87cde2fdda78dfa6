// The idle booth in the shipped restaurant: its coins through the idle-coins offer when the video fails or is
// skipped, the coins a save holds at the booth's level, and the booth's upgrade pad on the levels it opens on.
#include "tests/scenarios/Scenario.h"

#include <memory>

#include "economy/Upgradable.h"
#include "engine/core/Clock.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "flow/CoinCount.h"
#include "flow/SaveKeys.h"
#include "kitchen/IdleBooth.h"
#include "platform/DesktopChannelSdk.h"
#include "platform/Services.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "ui/TextLabel.h"

namespace {

using engine::Vector3;

constexpr const char* BoothLevelKey = "IdleBoothcurrIdx";

class IdleBoothScenario : public Scenario {
protected:
    // A save whose booth holds `coins` and whose booth clock stopped just now, so no coin is added for time away.
    static Boot Save(int levelNumber, int coins, int boothLevel = 0) {
        Boot b;
        // The level's start coins are taken already: the wallet moves only by what the booth pays.
        b.ints = {{IdleBooth::NumIdleCoinsKey, coins}, {BoothLevelKey, boothLevel},
                  {SaveKeys::InitialCoins(levelNumber), 1}};
        if (levelNumber > 0) {
            b.ints["levelNumber"] = levelNumber;
            b.ints["hasPlayed"] = 1;
            // Not a first start: the wallet is kept.
            b.ints["started" + std::to_string(levelNumber)] = 1;
        }
        b.strings = {{IdleBooth::LastCoinAddTimeKey, IdleBooth::EncodeTime(engine::Clock::Now())}};
        b.flags = {"--channel.adLoadDelay=0"};
        return b;
    }

    // A case of a table on a store of its own.
    void StartFresh(const Boot& boot) {
        Stop();
        if (!dataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir, ec);
            dataDir.clear();
        }
        Start(boot);
    }

    IdleBooth* Booth() {
        const std::vector<IdleBooth*> booths = All<IdleBooth>();
        return booths.empty() ? nullptr : booths.front();
    }
    Vector3 BoothAt() { return Booth()->transform().position(); }
    RVOfflineCoinsCanvas* Offer() { return RVOfflineCoinsCanvas::Instance.Get(); }
    int Wallet() { return CoinCount::Instance ? CoinCount::Instance->Count() : -1; }
    engine::Button* CloseButton() {
        engine::Transform* t = Offer()->popup->transform().Find("CloseButton");
        return t ? t->sceneObject().GetComponent<engine::Button>() : nullptr;
    }

    // Walks from beside the booth into its zone; true once the offer is up and can be pressed.
    bool WalkIntoBoothUntilOffered() {
        if (!WalkTo(BoothAt() + Vector3{-3.5f, 0, 0})) return false;
        WalkTo(BoothAt() + Vector3{-1.1f, 0, 0}, 10, 0.4f);
        return RunUntil(
            [this] {
                RVOfflineCoinsCanvas* offer = Offer();
                engine::Button* close = offer ? CloseButton() : nullptr;
                return offer && offer->showing && close && close->IsInteractable();
            },
            5);
    }
};

TEST_F(IdleBoothScenario, CoinsOfAVideoThatDidNotPayStayOnTheBoothAndInTheSave) {
    struct Case {
        const char* name;
        std::string flag;
        bool skip;
    };
    const Case cases[] = {
        {"the video fails", "--channel.ads.box_mfzs=failed", false},
        {"the video is skipped", "--channel.autoClose=false", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot boot = Save(0, 12);
        boot.flags.push_back(c.flag);
        StartFresh(boot);
        ASSERT_NE(Booth(), nullptr);
        ASSERT_EQ(Booth()->CoinCount(), 12);
        const int wallet = Wallet();

        ASSERT_TRUE(WalkIntoBoothUntilOffered());
        EXPECT_EQ(Offer()->coinCountText->text, "12");
        EXPECT_EQ(Offer()->multipliedCoinCountText->text, "36");
        engine::Button* rv = Offer()->rvButton.Get();
        ASSERT_TRUE(rv && rv->sceneObject().activeInHierarchy()) << "the offer shows no video button";
        ASSERT_TRUE(TapObject(rv->sceneObject()));
        if (c.skip) {
            auto channel =
                std::dynamic_pointer_cast<platform::DesktopChannelSdk>(platform::Services::Instance().channel);
            ASSERT_NE(channel, nullptr);
            ASSERT_TRUE(RunUntil([&] { return channel->ModalAd().has_value(); }, 3)) << "no video opened";
            Seconds(1);
            channel->SkipModal();
        }
        ASSERT_TRUE(RunUntil([this] { return !Offer()->showing; }, 10)) << "the offer stayed open";
        Seconds(1);

        // Nothing paid, nothing lost: the coins lie on the booth again and the save still holds them.
        EXPECT_EQ(Wallet(), wallet);
        EXPECT_EQ(Booth()->CoinCount(), 12);
        EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 12);
        EXPECT_TRUE(FindText("12/25")) << "the booth's counter";

        // A start after quitting finds them there.
        Restart();
        ASSERT_NE(Booth(), nullptr);
        EXPECT_EQ(Booth()->CoinCount(), 12);

        // And walking in again offers them again; taking them as they are pays them.
        ASSERT_TRUE(WalkIntoBoothUntilOffered());
        ASSERT_TRUE(TapObject(CloseButton()->sceneObject()));
        EXPECT_TRUE(RunUntil([&] { return Wallet() == wallet + 12; }, 5)) << "wallet " << Wallet();
        Seconds(1);
        EXPECT_EQ(Booth()->CoinCount(), 0);
        EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 0);
    }
}

TEST_F(IdleBoothScenario, TheSaveKeepsTheCoinsOnTheBoothUntilTheyLandInTheWallet) {
    // The offer is open when the game ends: the coins are on it, not in the wallet.
    StartFresh(Save(0, 9));
    ASSERT_TRUE(WalkIntoBoothUntilOffered());
    EXPECT_EQ(Booth()->CoinCount(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 9);
    Restart();
    ASSERT_NE(Booth(), nullptr);
    EXPECT_EQ(Booth()->CoinCount(), 9);

    // A tripled pile: stored until the coins land, then nothing is left to come back.
    const int wallet = Wallet();
    ASSERT_TRUE(WalkIntoBoothUntilOffered());
    ASSERT_TRUE(TapObject(Offer()->rvButton->sceneObject()));
    EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 9);
    ASSERT_TRUE(RunUntil([&] { return Wallet() == wallet + 27; }, 15)) << "wallet " << Wallet();
    Seconds(1);
    EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 0);
    Restart();
    EXPECT_EQ(Booth()->CoinCount(), 0);
}

TEST_F(IdleBoothScenario, ASaveOnAnUpgradedBoothGetsAllItsCoinsBack) {
    // Level index 3 holds 40 coins; the booth's level-0 cap is 25.
    StartFresh(Save(5, 38, 3));
    ASSERT_NE(Booth(), nullptr);
    EXPECT_EQ(Booth()->maxCoins, 40);
    EXPECT_EQ(Booth()->CoinCount(), 38);
    EXPECT_TRUE(FindText("38/40"));
}

TEST_F(IdleBoothScenario, TheBoothPadOpensUpToTwoLevelsBelowTheLevelNumber) {
    struct Case {
        int levelNumber;
        int boothLevel;
        int top;
        bool buyable;
    };
    const Case cases[] = {
        {0, 0, -2, false},  // the first restaurants: not yet
        {3, 1, 1, false},
        {5, 3, 3, false},  // from level 5 on other pads open up to the level number; the booth keeps its rule
        {5, 2, 3, true},
        {8, 6, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level number " + std::to_string(c.levelNumber) + ", booth level " + std::to_string(c.boothLevel));
        StartFresh(Save(c.levelNumber, 0, c.boothLevel));
        ASSERT_NE(Booth(), nullptr);
        Upgradable* pad = Booth()->upgradable.Get();
        ASSERT_NE(pad, nullptr) << "the booth has no upgrade pad";
        EXPECT_EQ(pad->currIdx, c.boothLevel);
        EXPECT_EQ(pad->maxUpgradeLevel, c.top);
        EXPECT_EQ(pad->HasUpgrade(), c.buyable);
        auto* zone = pad->GetComponent<engine::Collider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->enabled(), c.buyable);
    }
}

TEST_F(IdleBoothScenario, PayingTheBoothPadRaisesItsCapAndRate) {
    Boot boot = Save(3, 0);
    boot.ints[SaveKeys::Coins] = 120;
    StartFresh(boot);
    ASSERT_NE(Booth(), nullptr);
    Upgradable* pad = Booth()->upgradable.Get();
    ASSERT_NE(pad, nullptr) << "the booth has no upgrade pad";
    EXPECT_EQ(Booth()->maxCoins, 25);
    EXPECT_EQ(pad->GetAmountLeft(), 50);

    ASSERT_TRUE(WalkTo(pad->transform().position() + Vector3{-3, 0, 0}));
    ASSERT_TRUE(WalkTo(pad->transform().position(), 10, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return pad->currIdx == 1; }, 15)) << "the pad took " << 120 - Wallet();
    Frames(2);
    EXPECT_EQ(Wallet(), 70);
    EXPECT_EQ(Booth()->maxCoins, 30);
    EXPECT_FLOAT_EQ(Booth()->ratePerMin, 0.6f);
    EXPECT_TRUE(FindText("0/30"));
    // Level number 3 allows one upgrade.
    EXPECT_FALSE(pad->HasUpgrade());

    Restart();
    ASSERT_NE(Booth(), nullptr);
    EXPECT_EQ(Booth()->upgradable->currIdx, 1);
    EXPECT_EQ(Booth()->maxCoins, 30);
}

}  // namespace
