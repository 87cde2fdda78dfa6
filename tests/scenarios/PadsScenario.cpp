// Pads as a player reads and pays them in the shipped restaurant: the tips pad's texts and a free upgrade that
// must leave the next level's full price behind, also after a restart.
#include "tests/scenarios/Scenario.h"

#include <string>

#include "boosters/UpgradeBooster.h"
#include "economy/CostCanvas.h"
#include "economy/TipsUpgradable.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeLevel.h"
#include "engine/ui/Text.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"

namespace {

class PadsScenario : public Scenario {
protected:
    TipsUpgradable* Tips() {
        Level* level = CurrentLevel();
        return level && level->tipsUpgradable ? level->tipsUpgradable->GetComponent<TipsUpgradable>() : nullptr;
    }

    // The texts drawn on the tips pad's label, joined.
    std::string TipsPadTexts() {
        std::string all;
        TipsUpgradable* tips = Tips();
        if (!tips) return all;
        const engine::Vector3 pad = tips->transform().position();
        for (const app::DrawnText& t : Texts()) {
            if (t.screenSpace || !t.world) continue;
            const engine::Vector3 d = *t.world - pad;
            if (d.x * d.x + d.z * d.z < 2.0f * 2.0f) all += "[" + t.text + "]";
        }
        return all;
    }
};

struct TipsCase {
    const char* name;
    int levelNumber;
    int storedTipsLevel;
    const char* shown;     // drawn on the pad
    const char* notShown;  // never drawn on the pad
};

// The second restaurant allows two tips levels: the pad offers the next bonus while one is left, and says when the
// next restaurant unlocks more.
const TipsCase kTipsCases[] = {
    {"offered", 1, 0, "小费+20%", "下一关解锁等级"},
    {"second offered", 1, 1, "小费+40%", "下一关解锁等级"},
    {"locked", 1, 2, "下一关解锁等级", nullptr},
};

TEST_F(PadsScenario, TheTipsPadShowsItsBonusAndItsLockedMessage) {
    for (const TipsCase& c : kTipsCases) {
        SCOPED_TRACE(c.name);
        Boot b;
        b.ints = {{SaveKeys::LevelNumber, c.levelNumber}, {"hasPlayed", 1}, {"TipsUpgradablecurrIdx", c.storedTipsLevel}};
        if (game) Restart(b);
        else Start(b);
        ASSERT_NE(Tips(), nullptr);
        Seconds(1);
        ASSERT_TRUE(Tips()->CanUpgradeNow()) << "no rewarded video ready; the pad shows nothing";
        const std::string drawn = TipsPadTexts();
        EXPECT_NE(drawn.find(c.shown), std::string::npos) << drawn;
        if (c.notShown) {
            EXPECT_EQ(drawn.find(c.notShown), std::string::npos) << drawn;
        }
    }
}

TEST_F(PadsScenario, TakingTheLastAllowedTipsLevelLocksThePadWithItsMessage) {
    // A short video that closes by itself.
    Start(Boot{.ints = {{SaveKeys::LevelNumber, 1}, {"hasPlayed", 1}, {"TipsUpgradablecurrIdx", 1}},
               .flags = {"--channel.rewardedSeconds=0.5"}});
    TipsUpgradable* tips = Tips();
    ASSERT_NE(tips, nullptr);
    Seconds(1);
    // Onto the pad, then the popup's video button.
    engine::Vector3 zone = tips->transform().position();
    zone.y = 0;
    ASSERT_TRUE(WalkTo(zone, 20, 0.4f));
    Seconds(1);
    engine::SceneObject* watch = Find("TipsOffer/Panel/RVButton");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(watch->activeInHierarchy()) << "standing on the tips pad opened no offer";
    ASSERT_TRUE(TapObject(*watch));
    ASSERT_TRUE(RunUntil([&] { return tips->currIdx == 2; }, 10)) << "the video did not raise the tips level";
    Frames(2);
    const std::string drawn = TipsPadTexts();
    EXPECT_NE(drawn.find("下一关解锁等级"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("小费+60%"), std::string::npos) << "the next bonus is not shown: " << drawn;
    engine::Text* message = tips->costCanvas->newMessageText.Get();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "下一关解锁等级");
}

TEST_F(PadsScenario, AFreeUpgradeLeavesTheNextLevelsFullPriceAlsoAfterARestart) {
    // The burger cooker bought, and 15 of its first upgrade's 20 coins paid.
    Boot b;
    b.ints = {{SaveKeys::LevelKey(0, "BurgerUnlock", "unlocked"), 1}, {SaveKeys::LevelKey(0, "BurgerUpgrade", "amtLeft"), 5}};
    Start(b);
    Seconds(1);
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    engine::Transform* t = level->sceneObject().transform().Find("Progression/BurgerUnlock/BurgerUpgrade");
    ASSERT_NE(t, nullptr);
    Upgradable* pad = t->sceneObject().GetComponent<Upgradable>();
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->GetAmountLeft(), 5);

    // The free-upgrade offer, taken: the only station with an upgrade left is the burger cooker.
    engine::SceneObject* offer = world().CreateObject("FreeUpgrade");
    auto* booster = offer->AddComponent<UpgradeBooster>();
    Frames(1);
    ASSERT_EQ(booster->selectedUpgradable(), pad);
    booster->GiveBooster();
    Frames(1);
    EXPECT_EQ(pad->currIdx, 1);
    const int nextPrice = pad->upgradeLevels[2]->cost;
    EXPECT_EQ(pad->GetAmountLeft(), nextPrice);

    Restart();
    Seconds(1);
    t = CurrentLevel()->sceneObject().transform().Find("Progression/BurgerUnlock/BurgerUpgrade");
    ASSERT_NE(t, nullptr);
    pad = t->sceneObject().GetComponent<Upgradable>();
    EXPECT_EQ(pad->currIdx, 1);
    EXPECT_EQ(pad->GetAmountLeft(), nextPrice) << "a restart charges the old remainder for the next level";
}

}  // namespace
