// The shipped booster kinds: every kind is reachable, permanent pads stand in the levels and never in the timed pool,
// and one booster has one name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/CheeseTrapBooster.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"
#include "pests/MouseTrapABManager.h"
#include "tests/content/ContentFixture.h"

namespace {

class BoosterContentTest : public ContentFixture {
protected:
    Booster* BoosterOf(const engine::TemplateRef& ref) {
        engine::SceneObject* t = ref.Load(*world);
        return t ? t->GetComponent<Booster>() : nullptr;
    }
};

// The titles the countdown rows of the kinds show (their code writes them); the offer shows boosterCNName.
const std::map<std::string, std::string> kCountdownTitles = {
    {"Magnet", "金币吸磁"}, {"Infinite Stack", "无限负重"}, {"Roller Skates", "加速轮滑"}, {"Cheese", "奶酪陷阱"}};

TEST_F(BoosterContentTest, PermanentPadsStandInLevelsAndTheTimedPoolHoldsNone) {
    std::set<std::string> kinds;
    std::set<std::string> names;
    for (int n = 0; n < 3; ++n) {
        Level* level = PlayLevel(n);
        ASSERT_NE(level, nullptr);
        BoosterManager* manager = BoosterManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        ASSERT_FALSE(manager->boosters.empty());
        for (const auto& ref : manager->boosters) {
            Booster* b = BoosterOf(ref);
            ASSERT_NE(b, nullptr) << ref.path;
            // A permanent pad in the pool would be removed at its timeout instead of coming back after its effect.
            EXPECT_FALSE(b->isPermanent) << ref.path << " is permanent but sits in the timed pool";
            EXPECT_EQ(dynamic_cast<CheeseTrapBooster*>(b), nullptr) << ref.path << ": cheese pads come from the set-up";
            kinds.insert(typeid(*b).name());
            names.insert(b->boosterName);
        }
        // Pads in the level itself: the standing ones.
        for (Booster* b : level->sceneObject().GetComponentsInChildren<Booster>(true)) {
            if (dynamic_cast<CheeseTrapBooster*>(b)) continue;
            EXPECT_TRUE(b->isPermanent) << b->sceneObject().name() << " stands in level " << n + 1
                                        << " but is not permanent, so it would be gone for good once taken";
            kinds.insert(typeid(*b).name());
            names.insert(b->boosterName);
        }
        for (MouseTrapABManager* m : level->sceneObject().GetComponentsInChildren<MouseTrapABManager>(true)) {
            Booster* b = BoosterOf(m->cheeseTrapBooster);
            ASSERT_NE(b, nullptr);
            kinds.insert(typeid(*b).name());
            names.insert(b->boosterName);
        }
    }
    EXPECT_EQ(kinds.size(), 7u) << "every booster kind is reachable in some level";
    for (const char* name : {"Free Coins", "2x Earnings", "Free Upgrade", "Infinite Stack", "Magnet", "Cheese",
                             "Roller Skates"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(BoosterContentTest, TheOfferAndTheCountdownShowOneName) {
    for (const char* path : {"Boosters/Magnet", "Boosters/InfiniteStack", "Boosters/RollerSkates",
                             "Boosters/CheeseTrap", "Boosters/DoubleEarnings"}) {
        Booster* b = BoosterOf(engine::TemplateRef{path});
        ASSERT_NE(b, nullptr) << path;
        auto it = kCountdownTitles.find(b->boosterName);
        // Double earnings titles its countdown with boosterCNName itself.
        if (it != kCountdownTitles.end()) {
            EXPECT_EQ(b->boosterCNName, it->second) << path;
        }
    }
}

}  // namespace
