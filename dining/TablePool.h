// The pool in front of a table: a cooked-item sink that takes only dishes the table's open order still wants.
#pragma once

#include <map>
#include <memory>

#include "items/ItemPool.h"

class Food;
class Table;
class IOrderListener;

class TablePool : public ItemPool {
public:
    using OrderMap = std::map<Food*, int>;

    engine::Handle<Table> table;
    engine::Handle<IOrderListener> orderListener;
    // The payer's own map, shared so both always see the same counts; none until the first order.
    std::shared_ptr<OrderMap> orders;

    void Setup(std::shared_ptr<OrderMap> orderMap) { orders = std::move(orderMap); }

    // Lowers the order by one for an accepted dish and tells the table and the listener.
    bool AddItem(StackItem* item) override;
    // Only whether the order wants the item's kind; the stack's room is the caller's concern.
    bool CanAddItem(StackItem* item) override;

    // A spawned copy must not point at the original's map.
    TablePool() = default;
    TablePool(const TablePool& o) : ItemPool(o), table(o.table), orderListener(o.orderListener) {}
};
