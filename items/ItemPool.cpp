// The base pool: everything goes straight to its stack.
#include "items/ItemPool.h"

#include "engine/core/Log.h"
#include "items/Stack.h"

// Relays each request to one stack, resolving the handle anew on every call, so a stack destroyed
// during play turns the pool into one without a stack.
void ItemPool::OnStart() {
    if (!stack) engine::Log::Warning("ItemPool on '" + name() + "' has no stack; it takes and gives nothing");
}

int ItemPool::Count() const {
    const Stack* s = stack.Get();
    return s ? s->Count() : 0;
}

int ItemPool::MaxCount() const {
    const Stack* s = stack.Get();
    return s ? s->maxNumItems : 0;
}

bool ItemPool::AddItem(StackItem* item) {
    Stack* s = stack.Get();
    return s && s->AddItem(item);
}

StackItem* ItemPool::TakeItem() {
    Stack* s = stack.Get();
    return s ? s->RemoveItemOfType(itemType) : nullptr;
}

// Without a stack this compares 0 < 0, which refuses the item.
bool ItemPool::CanAddItem(StackItem*) { return Count() < MaxCount(); }
