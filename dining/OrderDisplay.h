// The order rows that tables and the drive-through window show above themselves, and the order checks both share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class Food;
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrderDisplay {

using OrderMap = std::map<Food*, int>;
using Rows = std::vector<engine::Handle<engine::SceneObject>>;
using Icons = std::vector<engine::Handle<engine::Image>>;
using Counts = std::vector<engine::Handle<engine::Text>>;

// Each row's icon image and count text, found below the row (inactive ones too).
void CollectWidgets(const Rows& rows, Icons& icons, Counts& countTexts);
// One row per dish, dishes ordered by their record's name from last to first, each with its icon and the count
// still wanted; rows of filled dishes and spare rows are hidden. More dishes than rows logs an error naming
// `owner` ("Table 'T1'").
void Show(const std::string& owner, const OrderMap& orders, const Rows& rows, const Icons& icons,
          const Counts& countTexts);
bool AllFilled(const OrderMap& orders);

}  // namespace OrderDisplay
