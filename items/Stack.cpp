// Stack layout, search and removal.
#include "items/Stack.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {
// Keeps GetPos from dividing by zero when content gives no rows or columns.
int AtLeastOne(int v) { return v < 1 ? 1 : v; }
}  // namespace

void Stack::OnCreate() {
    if (numRows < 1 || numCols < 1 || numHigh < 0)
        engine::Log::Error("Stack on '" + name() + "': numRows " + std::to_string(numRows) + ", numCols " +
                           std::to_string(numCols) + ", numHigh " + std::to_string(numHigh) +
                           " (rows and columns below 1 are laid out as 1)");
    // Uses the raw counts, not the clamped ones: 2 x 3 x 4 gives 24, while a single 0 gives a
    // stack that accepts nothing.
    maxNumItems = numRows * numCols * numHigh;
}

// Places items that were authored into the list and so never went through AddItem.
void Stack::OnStart() { LayOutItems(); }

engine::Transform& Stack::Base() const {
    if (engine::Transform* t = stackBase.Get()) return *t;
    return transform();
}

int Stack::Count() const {
    int n = 0;
    for (const auto& h : stackItems)
        if (h) ++n;
    return n;
}

std::vector<StackItem*> Stack::Items() const {
    std::vector<StackItem*> out;
    out.reserve(stackItems.size());
    for (const auto& h : stackItems)
        if (StackItem* it = h.Get()) out.push_back(it);
    return out;
}

// The removal searches dereference entries without a check and rely on this having run first. It
// also closes gaps, so that an entry's index equals its slot.
void Stack::DropDeadItems() {
    std::erase_if(stackItems, [](const engine::Handle<StackItem>& h) { return !h; });
}

bool Stack::AddItem(StackItem* item) {
    if (!item) {
        engine::Log::Error("Stack on '" + name() + "': AddItem without an item");
        return false;
    }
    // Dead entries go first, so the new item's index follows directly on the last live one.
    DropDeadItems();
    if (Count() >= maxNumItems) return false;
    for (const auto& h : stackItems)
        if (h.Get() == item) {
            engine::Log::Error("Stack on '" + name() + "': '" + item->name() + "' is already held");
            return false;
        }
    engine::Transform& base = Base();
    item->transform().SetParent(&base, true);
    // The item takes on the base's layer, so it matches whatever carries it.
    item->sceneObject().SetLayer(base.sceneObject().layer());
    item->transform().SetLocalRotation(engine::Quaternion::identity());
    stackItems.emplace_back(item);
    // The new item was appended, so it gets the top slot; the others are sent to their slots
    // again.
    LayOutItems();
    return true;
}

// The index must be valid, and callers purge dead entries before searching for it. The item is
// read before the erase, which shifts later entries down.
StackItem* Stack::TakeAt(size_t i) {
    StackItem* item = stackItems[i].Get();
    stackItems.erase(stackItems.begin() + static_cast<std::ptrdiff_t>(i));
    LayOutItems();
    return item;
}

StackItem* Stack::RemoveItemOfType(StackItem::ItemType type) {
    DropDeadItems();
    // Counts down without an unsigned index passing below zero: size 3 visits 2, 1, 0, and an
    // empty list never enters the loop.
    for (size_t i = stackItems.size(); i-- > 0;)
        if (stackItems[i]->itemType == type) return TakeAt(i);
    return nullptr;
}

// Searches upward, so the lowest match leaves and everything above it moves down one slot.
StackItem* Stack::RemoveBottomItemOfType(StackItem::ItemType type) {
    DropDeadItems();
    for (size_t i = 0; i < stackItems.size(); ++i)
        if (stackItems[i]->itemType == type) return TakeAt(i);
    return nullptr;
}

StackItem* Stack::RemoveTopItem() {
    DropDeadItems();
    if (stackItems.empty()) return nullptr;
    StackItem* item = stackItems.back().Get();
    // Taking the last entry shifts no index, so no new layout is needed.
    stackItems.pop_back();
    return item;
}

StackItem* Stack::RemoveItemOfFoodType(FoodType food) {
    DropDeadItems();
    for (size_t i = stackItems.size(); i-- > 0;)
        if (stackItems[i]->foodType == food) return TakeAt(i);
    return nullptr;
}

// Being const, this cannot purge dead entries and checks each handle instead.
StackItem* Stack::PeekItemOfFoodType(FoodType food) const {
    for (size_t i = stackItems.size(); i-- > 0;)
        if (StackItem* it = stackItems[i].Get(); it && it->foodType == food) return it;
    return nullptr;
}

bool Stack::HasItemOfType(StackItem::ItemType type) const {
    return std::any_of(stackItems.begin(), stackItems.end(),
                       [type](const engine::Handle<StackItem>& h) { return h && h->itemType == type; });
}

std::vector<StackItem*> Stack::GetAllOfType(StackItem::ItemType type) const {
    std::vector<StackItem*> out;
    for (size_t i = stackItems.size(); i-- > 0;)
        if (StackItem* it = stackItems[i].Get(); it && it->itemType == type) out.push_back(it);
    return out;
}

void Stack::RemoveItem(StackItem* item) {
    if (!item) return;
    DropDeadItems();
    for (size_t i = 0; i < stackItems.size(); ++i)
        if (stackItems[i].Get() == item) {
            TakeAt(i);
            return;
        }
}

// Fills a row column by column, then the next row, then the next layer. With 2 rows, 3 columns and
// 0.65 spacing, n = 7 gives column 1, row 0, layer 1, which is x 0, y 0.65, z 0.325.
engine::Vector3 Stack::GetPos(int n) const {
    const int cols = AtLeastOne(numCols);
    const int rows = AtLeastOne(numRows);
    const int col = n % cols;
    const int row = (n / cols) % rows;
    const int layer = n / (rows * cols);
    // Centres the columns on the base: 3 columns sit at -1, 0 and 1 times itemWidth.
    const float x = itemWidth * (static_cast<float>(col) - static_cast<float>(cols - 1) / 2.0f);
    const float y = itemHeight * static_cast<float>(layer);
    const float z = itemLength * (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row));
    return {x, y, z};
}

void Stack::LayOutItems() {
    DropDeadItems();
    // GetPos may read the items themselves (SingleStack), so the list must not change while it is walked.
    const std::vector<StackItem*> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        StackItem* item = items[i];
        item->MoveToSlot(GetPos(static_cast<int>(i)), moveTime);
        item->DisableCollider();
        // Uses the same time as the move, so the collider returns about when the item arrives.
        // Each new layout restarts this wait for all held items, even those already in place.
        item->DelayedEnableCollider(moveTime);
    }
}
