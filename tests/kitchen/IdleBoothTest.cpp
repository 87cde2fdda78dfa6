// The idle booth: coins by wall-clock time, the coins earned while away, emptying it, and its stored moment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "channel/SDKManager.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/SaveKeys.h"
#include "kitchen/IdleBooth.h"
#include "platform/Services.h"
#include "platform/ScriptedPublisherKit.h"
#include "player/MainPlayer.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "tests/kitchen/KitchenFixture.h"
#include "ui/TextLabel.h"

namespace {

using engine::DateTime;

// Runs an idle booth against a hand-moved clock and a scripted video kit, so that earned coins
// depend only on the minutes a test sets. The booth reads its saved moment and coin count from the
// store as it is built, so a test that needs saved values writes them before MakeBooth. After
// that, frames add timed coins, and collecting hands the pile to the wallet or to the offer panel.
// The time zone, clock and services are process-wide, so TearDown puts them back.
class IdleBoothTest : public KitchenTest {
protected:
    void SetUp() override {
        // The stored moment goes through the machine's zone; pin it so the expected texts hold everywhere.
        const char* tz = std::getenv("TZ");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (tz) previousTz = tz;
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ here, and again in TearDown after the old value is
        // back.
        tzset();
        KitchenTest::SetUp();
        clock = new engine::ManualClock(DateTime{2026, 1, 1, 12, 0, 0});
        // The clock module now owns the manual clock; the raw pointer only lets tests move it, and
        // must not be used once TearDown has put the previous clock back.
        previousClock = engine::Clock::Set(std::unique_ptr<engine::DeviceClock>(clock));
        kit = std::make_shared<platform::ScriptedPublisherKit>();
        kit->FinishInit();
        platform::Services s;
        s.kit = kit;
        platform::Services::Install(s);
        RegisterCoin();
    }
    void TearDown() override {
        KitchenTest::TearDown();
        // These statics outlive the world, so groups and instances left from one test would
        // otherwise be visible to the next.
        CoinGroup::AllCoinGroups.clear();
        CoinCount::Instance.Reset();
        MainPlayer::Instance.Reset();
        RVOfflineCoinsCanvas::Instance.Reset();
        SDKManager::ResetForTests();
        platform::Services::Reset();
        engine::Clock::Set(std::move(previousClock));
        if (hadTz)
            setenv("TZ", previousTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Templates belong to a world, so this must run again after each NewWorld, before a booth has
    // to spawn a coin.
    void RegisterCoin() {
        world->RegisterTemplate("Coins/IdleCoin", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<StackItem>()->itemType = StackItem::ItemType::Coin;
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
    }

    // A booth with room for 30 coins, a counter, and a bare pad to read the level from.
    IdleBooth* MakeBooth(int padIdx = 0) {
        // The batch holds back the start of the components until the stack, label, pad and coin
        // path are all wired, because the booth already restores its coins at that point.
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("IdleBooth");
        Stack* stack = AddStack(*o, "Coins", 30);
        engine::SceneObject* label = world->CreateObject("Count", &o->transform());
        auto* text = label->AddComponent<TextLabel>();
        engine::SceneObject* padObject = world->CreateObject("BoothPad", &o->transform());
        auto* pad = padObject->AddComponent<Upgradable>();
        pad->currIdx = padIdx;
        auto* booth = o->AddComponent<IdleBooth>();
        booth->coinStack = stack;
        booth->currCoinText = text;
        booth->upgradable = pad;
        booth->coinPrefab.path = "Coins/IdleCoin";
        world->EndBatch();
        return booth;
    }
    std::string Label(IdleBooth& b) { return b.currCoinText->text; }
    // Writes what an earlier session would have left: a moment the given minutes before the manual
    // clock's present, and the coins then in the booth. Call it before MakeBooth.
    void StoreAway(int minutesAgo, int coins) {
        DateTime then = DateTime::FromSeconds(clock->Now().ToSeconds() - int64_t{60} * minutesAgo);
        engine::Prefs::SetString(IdleBooth::LastCoinAddTimeKey, IdleBooth::EncodeTime(then));
        engine::Prefs::SetInt(IdleBooth::NumIdleCoinsKey, coins);
    }

    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::DeviceClock> previousClock;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::string previousTz;
    // Tells an unset TZ from one set to an empty text, which previousTz alone cannot do.
    bool hadTz = false;
};

TEST_F(IdleBoothTest, TheStoredMomentIsUtcTicksMarkedLocal) {
    // 2026-01-01 12:00 UTC is 639028656000000000 ticks; bit 63 makes the text negative.
    EXPECT_EQ(IdleBooth::EncodeTime(DateTime{2026, 1, 1, 12, 0, 0}), "-8584343380854775808");
    for (DateTime t : {DateTime{2026, 1, 1, 12, 0, 0}, DateTime{1999, 12, 31, 23, 59, 59}, DateTime{2038, 6, 1, 0, 0, 1}}) {
        auto back = IdleBooth::DecodeTime(IdleBooth::EncodeTime(t));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
    // A value without the local mark names the same moment.
    EXPECT_EQ(IdleBooth::DecodeTime("639028656000000000"), (DateTime{2026, 1, 1, 12, 0, 0}));

    engine::Log::Capture capture;
    // The last value still fits a signed 64-bit number, so it must be refused for its size as a
    // moment and not for its form.
    for (const char* bad : {"", "abc", "12x", "9223372036854775807"}) EXPECT_FALSE(IdleBooth::DecodeTime(bad)) << bad;
    EXPECT_FALSE(capture.lines().empty());
}

TEST_F(IdleBoothTest, FirstStartGetsItsFirstCoinAfterTwoMinutes) {
    IdleBooth* booth = MakeBooth();
    // With nothing stored, building the booth saves the present moment, and the first coin is
    // timed from there.
    EXPECT_TRUE(engine::Prefs::HasKey(IdleBooth::LastCoinAddTimeKey));
    Frames(1);
    EXPECT_EQ(booth->CoinCount(), 0);
    EXPECT_EQ(Label(*booth), "0/25");
    clock->AddSeconds(120);  // exactly one coin's worth is not yet more than one
    Frames(1);
    EXPECT_EQ(booth->CoinCount(), 0);
    clock->AddSeconds(1);
    // Three frames still give one coin, since the first of them to add it also restarts the two
    // minutes.
    Frames(3);
    EXPECT_EQ(booth->CoinCount(), 1);
    EXPECT_EQ(Label(*booth), "1/25");
    EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 1);
    // The timed coin moved the clock: the next one needs its own two minutes.
    clock->AddSeconds(60);
    Frames(1);
    EXPECT_EQ(booth->CoinCount(), 1);
}

TEST_F(IdleBoothTest, CoinsEarnedWhileAwayComeBackAtStart) {
    struct Case {
        int minutesAgo, stored, afterSetup, afterFirstFrame;
    };
    // Default rate 0.5 a minute, cap 25. 5 minutes earn 2.5, which rounds to the even 2.
    for (Case c : {Case{30, 3, 18, 19}, Case{5, 0, 2, 3}, Case{600, 4, 25, 25}, Case{0, 7, 7, 7}}) {
        engine::Prefs::DeleteAll();
        NewWorld();
        RegisterCoin();
        // Written after the wipe and before MakeBooth, or the booth would start without it.
        StoreAway(c.minutesAgo, c.stored);
        IdleBooth* booth = MakeBooth();
        // Stored coins plus half a coin a minute, held to the cap: 3 + 15 = 18 for 30 minutes,
        // while 4 + 300 stops at 25.
        EXPECT_EQ(booth->CoinCount(), c.afterSetup) << c.minutesAgo << " min, " << c.stored << " stored";
        Frames(1);
        // A gap of more than two minutes also yields one timed coin on the first frame, so 18
        // becomes 19 and 2 becomes 3. At the cap, or with no gap, nothing is added.
        EXPECT_EQ(booth->CoinCount(), c.afterFirstFrame) << c.minutesAgo << " min, " << c.stored << " stored";
        EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), c.afterFirstFrame);
    }
}

TEST_F(IdleBoothTest, AnUnreadableStoredMomentKeepsTheCoinsAndRestartsTheClock) {
    engine::Prefs::SetString(IdleBooth::LastCoinAddTimeKey, "yesterday");
    engine::Prefs::SetInt(IdleBooth::NumIdleCoinsKey, 4);
    engine::Log::Capture capture;
    IdleBooth* booth = MakeBooth();
    EXPECT_EQ(booth->CoinCount(), 4);
    // The bad text is replaced by the present moment, so the time away earns nothing and later
    // starts can read it.
    EXPECT_EQ(IdleBooth::DecodeTime(engine::Prefs::GetString(IdleBooth::LastCoinAddTimeKey)), clock->Now());
    EXPECT_FALSE(capture.lines().empty());
}

TEST_F(IdleBoothTest, EmptyingTheBoothPaysTheWalletAndLeavesNothingToRestore) {
    StoreAway(24, 12);
    engine::Prefs::SetInt(SaveKeys::Coins, 0);
    auto* wallet = world->CreateObject("Coins")->AddComponent<CoinCount>();
    world->BeginBatch();
    engine::SceneObject* p = world->CreateObject("MainPlayer");
    p->SetTag("Player");
    // Well outside the booth's zone, so nothing is collected until the test moves the player in.
    p->transform().SetPosition({0, 0, -20});
    p->AddComponent<engine::Rigidbody>()->isKinematic = true;
    p->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
    p->AddComponent<MainPlayer>();
    world->EndBatch();

    IdleBooth* booth = MakeBooth();
    auto* zone = booth->sceneObject().AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 4});
    zone->isTrigger = true;
    Frames(1);
    ASSERT_EQ(booth->CoinCount(), 25);  // 12 stored, 12 for 24 minutes away, and the first frame's timed coin
    // Kept to compare later: a collected pile is finished, and the booth must go on with a new
    // group.
    CoinGroup* pile = booth->coinGroup.Get();

    p->transform().SetPosition({0, 0, 0});
    Seconds(3);
    EXPECT_EQ(booth->CoinCount(), 0);
    EXPECT_EQ(Label(*booth), "0/25");
    EXPECT_TRUE(pile->IsCollected());
    EXPECT_NE(booth->coinGroup.Get(), pile);
    EXPECT_EQ(wallet->GetCoins(), 25);

    // A restart on the same store: coins already paid out must not come back.
    NewWorld();
    RegisterCoin();
    EXPECT_EQ(MakeBooth()->CoinCount(), 0);
}

TEST_F(IdleBoothTest, TheOfferShowsTheCoinsAndTriplesThemForAVideo) {
    world->BeginBatch();
    engine::SceneObject* panel = world->CreateObject("OfflineCoins");
    auto* offer = panel->AddComponent<RVOfflineCoinsCanvas>();
    auto* count = world->CreateObject("Count", &panel->transform())->AddComponent<TextLabel>();
    auto* tripled = world->CreateObject("Tripled", &panel->transform())->AddComponent<TextLabel>();
    offer->coinCountText = count;
    offer->multipliedCoinCountText = tripled;
    world->EndBatch();

    for (bool watched : {true, false}) {
        engine::Prefs::DeleteAll();
        StoreAway(0, 12);
        // Scripts the outcome of the next video, so it has to come before ShowRV.
        kit->ScriptRewarded(watched);
        IdleBooth* booth = MakeBooth();
        CoinGroup* pile = booth->coinGroup.Get();
        // With an offer panel in the world, collecting opens the offer and leaves the pile unpaid
        // for now.
        booth->CollectCoins();
        EXPECT_TRUE(offer->showing);
        EXPECT_EQ(count->text, "12");
        EXPECT_EQ(tripled->text, "36");
        // Stored until the coins have landed in the wallet.
        EXPECT_EQ(engine::Prefs::GetInt(IdleBooth::NumIdleCoinsKey), 12);
        offer->ShowRV();
        EXPECT_FALSE(offer->showing);
        // A skipped video leaves the pile where it is; Close then pays it plainly.
        EXPECT_EQ(pile->IsCollected(), watched);
        // Adds up what the coins are worth: 12 becomes 36 after a watched video and stays 12 after
        // a skipped one.
        int total = 0;
        for (const auto& h : pile->coins) total += h->value;
        EXPECT_EQ(total, watched ? 36 : 12);
        if (!watched) {
            offer->ShowUI(pile);
            offer->Close();
            EXPECT_TRUE(pile->IsCollected());
        }
        // Removed before the next pass, so that two booths never share the stored count.
        world->Destroy(&booth->sceneObject());
        Frames(1);
    }
}

TEST_F(IdleBoothTest, ThePadFollowsTheLevelAndSetsCapAndRate) {
    engine::Prefs::SetInt(SaveKeys::LevelNumber, 3);
    IdleBooth* booth = nullptr;
    // This outer batch encloses the one in MakeBooth, so the upgrade lists are also set before the
    // booth starts.
    world->BeginBatch();
    booth = MakeBooth(0);
    booth->maxCoinUpgrades = {25, 40, 60};
    booth->ratePerMinUpgrades = {0.5f, 1.0f, 2.0f};
    world->EndBatch();
    EXPECT_EQ(booth->upgradable->maxUpgradeLevel, 1);
    EXPECT_EQ(booth->upgradable->SavePrefix(), "IdleBooth");
    // Index 2 picks the third entry of both lists, a cap of 60 and a rate of 2; the booth takes it
    // up on the next frame.
    booth->upgradable->currIdx = 2;
    Frames(1);
    EXPECT_EQ(booth->maxCoins, 60);
    EXPECT_FLOAT_EQ(booth->ratePerMin, 2.0f);
    EXPECT_EQ(Label(*booth), "0/60");
    booth->upgradable->currIdx = 7;  // past the lists: their last entries
    Frames(1);
    EXPECT_EQ(booth->maxCoins, 60);
}

}  // namespace
