// The lasting booster pools: one holder from the loading scene on, whose pool every restaurant's booster manager
// offers.
#include <string>
#include <vector>

#include "Scenario.h"
#include "boosters/BoosterHolder.h"
#include "boosters/BoosterManager.h"

namespace {

class BoostersScenario : public Scenario {
protected:
    static std::vector<std::string> Paths(const std::vector<engine::TemplateRef>& refs) {
        std::vector<std::string> out;
        for (const engine::TemplateRef& r : refs) out.push_back(r.path);
        return out;
    }
};

TEST_F(BoostersScenario, TheHolderOutlivesScenesAndItsPoolIsOffered) {
    Start();
    BoosterHolder* holder = BoosterHolder::Instance.Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->boosterPrefabs5.empty());
    ASSERT_NE(BoosterManager::Instance.Get(), nullptr);
    EXPECT_EQ(Paths(BoosterManager::Instance->boosters), Paths(holder->boosterPrefabs5));
    const std::vector<std::string> pool = Paths(holder->boosterPrefabs5);

    // Through the town and back: the same holder, one of it, and the new restaurant offers its pool again.
    world().LoadScene("TownScene");
    Frames(5);
    world().LoadScene("SampleScene");
    Frames(5);
    EXPECT_EQ(BoosterHolder::Instance.Get(), holder);
    EXPECT_EQ(All<BoosterHolder>(true).size(), 1u);
    ASSERT_NE(BoosterManager::Instance.Get(), nullptr);
    EXPECT_EQ(Paths(BoosterManager::Instance->boosters), pool);
}

}  // namespace
