// Coin piles where the player sees them: a paying table's coins come to rest on its top, inside its rim, and the
// cook still picks them up from beside the table.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dining/Table.h"
#include "economy/Coin.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "player/MainPlayer.h"
#include "flow/SaveKeys.h"

namespace {

using engine::Vector3;

class CoinsScenario : public Scenario {};

TEST_F(CoinsScenario, ATablesCoinsRestOnItsTopAndTheCookCollectsThem) {
    Boot b;
    b.ints = {{SaveKeys::LevelKey(0, "BurgerUnlock", "unlocked"), 1}, {SaveKeys::LevelKey(0, "Table1Unlock", "unlocked"), 1}};
    Start(b);
    Seconds(1);
    ASSERT_NE(CurrentLevel(), nullptr);
    ASSERT_FALSE(CurrentLevel()->tables.empty());
    Table* table = CurrentLevel()->tables[0].Get();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->sceneObject().activeInHierarchy());
    engine::Transform* top = table->transform().Find("Top");
    ASSERT_NE(top, nullptr);
    // The top is a cylinder: its mesh spans one unit of scale either side of its centre, and its radius is half
    // its width.
    const float surface = top->position().y + top->lossyScale().y;
    const float rim = top->lossyScale().x * 0.5f;

    // A group of three that ordered nine dishes pays (the big pile falls from high up, the fastest coins last).
    table->numFoodOrdered = 9;
    table->Pay();
    std::vector<engine::Handle<Coin>> pile;
    for (Coin* c : All<Coin>())
        if (c->table == static_cast<ITable*>(table)) pile.emplace_back(c);
    ASSERT_GE(pile.size(), 20u);
    Seconds(4);
    const Vector3 at = table->transform().position();
    int under = 0, off = 0;
    float lowest = surface;
    for (const auto& h : pile) {
        Coin* c = h.Get();
        ASSERT_NE(c, nullptr);
        const Vector3 p = c->transform().position();
        lowest = std::min(lowest, p.y);
        under += p.y < surface - 0.02f;
        off += std::hypot(p.x - at.x, p.z - at.z) >= rim;
    }
    EXPECT_EQ(under, 0) << under << " of " << pile.size() << " coins came to rest under the table top (lowest at "
                        << lowest << ", the top's surface at " << surface << ")";
    EXPECT_EQ(off, 0) << off << " coins fell off the table";

    // The table stops the cook at its rim, and from there he touches the pile: walking in against the table top
    // collects it.
    const int before = CoinCount::Instance ? CoinCount::Instance->Count() : 0;
    WalkTo(at + Vector3{0.5f, 0, 0}, 5, 0.2f);
    const Vector3 cook = Cook()->transform().position();
    EXPECT_GT(std::hypot(cook.x - at.x, cook.z - at.z), 0.8f) << "the cook walked into the table";
    Seconds(2);
    ASSERT_NE(CoinCount::Instance, nullptr);
    EXPECT_EQ(CoinCount::Instance->Count(), before + static_cast<int>(pile.size())) << "the pile was not collected";
}

}  // namespace
