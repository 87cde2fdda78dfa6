// Drawing the dishes and drinks of an order.
#include "dining/OrderDraw.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace OrderDraw {

Food* Pick(const std::vector<Food*>& options) {
    if (options.empty()) return nullptr;
    return options[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(options.size())))];
}

void Draw(OrderMap& orders, int dishes, const std::vector<Food*>& foods, const std::vector<Food*>& drinks,
          const DrinkRounds& rounds) {
    orders.clear();
    const size_t maxDistinct = drinks.empty() ? 3 : 2;
    // Insertion order, so that re-picking one of the dishes already drawn does not depend on map order.
    std::vector<Food*> drawn;
    for (int i = 0; i < dishes; ++i) {
        // With drinks on the menu and five dishes, fresh picks A, A, B fill both places, and the
        // last two come from A and B. A repeat takes no place, so one kind may make up the whole
        // order.
        Food* f = drawn.size() < maxDistinct ? Pick(foods) : Pick(drawn);
        if (!f) continue;
        if (orders.find(f) == orders.end()) drawn.push_back(f);
        ++orders[f];
    }
    if (drinks.empty()) return;

    Food* first = nullptr;
    if (rounds.firstDrinkBeforeRounds) first = Pick(drinks);
    int count = 0;
    // With 3 drink options, rounds of 0, 1 and 1 add up to 6 drinks.
    for (int i = 0; i < rounds.draws; ++i)
        count += engine::Mathf::RoundToInt(engine::Random::Range(0.0f, rounds.maxRound)) *
                 static_cast<int>(drinks.size());
    if (!rounds.firstDrinkBeforeRounds) first = Pick(drinks);
    // Read before any drink goes in, since drinks are entries of the same map. Two dish kinds and
    // one drink kind make three entries.
    const bool severalDishes = orders.size() > 1;
    for (int i = 0; i < count; ++i) {
        Food* d = severalDishes ? first : Pick(drinks);
        if (!d) break;
        ++orders[d];
    }
}

}  // namespace OrderDraw
