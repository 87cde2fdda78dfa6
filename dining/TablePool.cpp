// Accepting dishes against the open order.
#include "dining/TablePool.h"

#include "dining/IOrderListener.h"
#include "dining/Table.h"
#include "items/FoodLinker.h"
#include "items/Food.h"
#include "items/Stack.h"

// Accepts a dish only while the shared order still wants that exact food. The count drops only
// after the stack has taken the item, so a refusal costs the order nothing, and the redraws come
// last to show the new count.
bool TablePool::AddItem(StackItem* item) {
    if (!item || !orders) return false;
    auto* linker = item->GetComponent<FoodLinker>();
    Food* food = linker ? linker->GetFood() : nullptr;
    auto it = food ? orders->find(food) : orders->end();
    if (it == orders->end() || it->second <= 0) return false;
    Stack* s = stack.Get();
    if (!s || !s->AddItem(item)) return false;
    --it->second;
    if (Table* t = table.Get()) t->UpdateUI();
    if (IOrderListener* listener = orderListener.Get()) listener->UpdateUI();
    return true;
}

bool TablePool::CanAddItem(StackItem* item) {
    if (!item || !orders) return false;
    // Compares foodType only, while AddItem looks up the item's own Food; true here does not
    // promise that AddItem succeeds.
    for (const auto& [food, count] : *orders)
        if (food && count > 0 && food->foodType == item->foodType) return true;
    return false;
}
