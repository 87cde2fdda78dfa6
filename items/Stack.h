// The carry container: an ordered pile of items laid out as rows x columns x layers above a base point.
#pragma once

#include <vector>

#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "items/StackItem.h"

class Stack : public engine::Component {
public:
    // Duration of every slot move, for every stack.
    static inline float moveTime = 0.1f;

    // Items become children of this transform; without one the stack's own transform is the base.
    engine::TransformRef stackBase;
    // Overwritten with numRows x numCols x numHigh when the object is created.
    int maxNumItems = 5;
    int numRows = 1;
    int numCols = 1;
    int numHigh = 5;
    float itemHeight = 0.65f;
    float itemWidth = 0.65f;
    float itemLength = 0.65f;
    // Index 0 at the bottom, the last one on top.
    std::vector<engine::Handle<StackItem>> stackItems;

    // Items destroyed while held no longer count.
    int Count() const;
    bool IsFull() const { return Count() >= maxNumItems; }
    // The live items, bottom first.
    std::vector<StackItem*> Items() const;

    // Refuses (false, the item untouched) when full, when the item is missing or already held here.
    bool AddItem(StackItem* item);
    // Removals hand the item back still parented to the base; none of them destroys it.
    StackItem* RemoveItemOfType(StackItem::ItemType type);
    StackItem* RemoveBottomItemOfType(StackItem::ItemType type);
    // The remaining items keep their slots.
    StackItem* RemoveTopItem();
    StackItem* RemoveItemOfFoodType(FoodType food);
    StackItem* PeekItemOfFoodType(FoodType food) const;
    bool HasItemOfType(StackItem::ItemType type) const;
    // Topmost first.
    std::vector<StackItem*> GetAllOfType(StackItem::ItemType type) const;
    void RemoveItem(StackItem* item);
    void SetHeight(float h) { itemHeight = h; }

    // Slot of index n, local to the base.
    virtual engine::Vector3 GetPos(int n) const;

    // Starts every item's move to its slot and blinks its collider for the move.
    void LayOutItems();

    void OnCreate() override;
    void OnStart() override;

protected:
    engine::Transform& Base() const;

private:
    void DropDeadItems();
    // Removes the entry at index i and re-lays the rest.
    StackItem* TakeAt(size_t i);
};
