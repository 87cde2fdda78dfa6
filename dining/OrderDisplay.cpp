// Laying out the order rows and the filled check.
#include "dining/OrderDisplay.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Food.h"

namespace OrderDisplay {

// Turns an order map into visible rows and tells whether the order is filled. CollectWidgets
// appends to its lists without clearing them, so it is meant to run once; Show then pairs row,
// icon and text by index. Show keeps no state and can be called again after each count change.
void CollectWidgets(const Rows& rows, Icons& icons, Counts& countTexts) {
    for (const auto& row : rows) {
        engine::SceneObject* r = row.Get();
        if (!r) continue;
        countTexts.emplace_back(r->GetComponentInChildren<engine::Text>(true));
        icons.emplace_back(r->GetComponentInChildren<engine::Image>(true));
    }
}

void Show(const std::string& owner, const OrderMap& orders, const Rows& rows, const Icons& icons,
          const Counts& countTexts) {
    // The map is keyed by pointer, so its own order follows addresses; sorting a copy by name
    // gives a repeatable layout. Every key is dereferenced and must not be null.
    std::vector<std::pair<Food*, int>> pairs(orders.begin(), orders.end());
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return a.first->sceneObject().name() > b.first->sceneObject().name();
    });
    const size_t n = rows.size();
    if (pairs.size() > n)
        engine::Log::Error(owner + ": " + std::to_string(pairs.size()) + " order rows needed, " + std::to_string(n) +
                           " authored");
    for (size_t i = 0; i < pairs.size() && i < n; ++i) {
        engine::SceneObject* row = rows[i].Get();
        if (!row) continue;
        row->SetActive(true);
        if (i < icons.size())
            if (engine::Image* icon = icons[i].Get()) icon->sprite = pairs[i].first->icon;
        if (i < countTexts.size())
            if (engine::Text* text = countTexts[i].Get()) text->SetText(std::to_string(pairs[i].second));
        // A filled dish still uses up its index, so the rows below it do not shift.
        if (pairs[i].second <= 0) row->SetActive(false);
    }
    for (size_t i = pairs.size(); i < n; ++i)
        if (engine::SceneObject* row = rows[i].Get()) row->SetActive(false);
}

bool AllFilled(const OrderMap& orders) {
    // An empty order also counts as filled, so callers must first know that an order was taken.
    return std::all_of(orders.begin(), orders.end(), [](const auto& e) { return e.second <= 0; });
}

}  // namespace OrderDisplay
