// A station's face toward carrying characters: a trigger zone wrapping one stack, as a source or a sink.
#pragma once

#include "engine/core/Component.h"
#include "items/StackItem.h"

class Stack;

class ItemPool : public engine::Component {
public:
    enum class PoolType { Source = 0, Sink = 1 };

    PoolType poolType = PoolType::Source;
    // What a source hands out, or what a sink accepts.
    StackItem::ItemType itemType = StackItem::ItemType::Raw;
    engine::Handle<Stack> stack;

    // Both 0 without a stack, so such a pool neither hands out nor accepts anything.
    int Count() const;
    int MaxCount() const;

    // Stations with their own acceptance rules override these; callers always go through them.
    virtual bool AddItem(StackItem* item);
    // The topmost item of the pool's kind, or none.
    virtual StackItem* TakeItem();
    // Room in the stack; the base pool does not look at the item.
    virtual bool CanAddItem(StackItem* item);

    void OnStart() override;
};
