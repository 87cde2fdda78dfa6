// The draw of an order that tables and the drive-through window share: the dishes, then the drinks on top.
#pragma once

#include <map>
#include <vector>

class Food;

namespace OrderDraw {

using OrderMap = std::map<Food*, int>;

// How the drinks of an order are counted: `draws` rounds (one per seated guest at a table, one for a car), each
// the nearest integer to a uniform float in [0, maxRound], and each round brings one of every drink option.
struct DrinkRounds {
    int draws = 1;
    float maxRound = 1.49f;
    // A table pre-draws its first drink before the rounds, the window after them. The order of the draws is kept,
    // so a seeded session orders the same dishes as it always did.
    bool firstDrinkBeforeRounds = true;
};

// A uniform pick; none when there is nothing to pick from.
Food* Pick(const std::vector<Food*>& options);

// Fills `orders` (cleared first) with `dishes` dishes from `foods`, at most 2 different ones when `drinks` is not
// empty and 3 when it is (later dishes are picked among those already drawn), then the drinks. With more than
// one different dish every drink is the first one drawn; with one dish kind each drink is drawn afresh.
void Draw(OrderMap& orders, int dishes, const std::vector<Food*>& foods, const std::vector<Food*>& drinks,
          const DrinkRounds& rounds);

}  // namespace OrderDraw
