// A dining table: seats a group, takes its order on the first arrival, shows it, feeds the guests the delivered
// dishes and pays a coin pile once everyone has eaten; it reopens when the last coin is picked up.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "dining/ITable.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class Food;
class Stack;
class TablePool;
class Customer;
class CustomerPositioning;
class CoinGroup;

namespace engine {
class Image;
class Text;
}  // namespace engine

class Table : public engine::Component, public ITable {
public:
    using OrderMap = std::map<Food*, int>;

    engine::Handle<Stack> stack;
    engine::Handle<TablePool> tablePool;
    engine::Handle<engine::SceneObject> uiRoot;
    // Filled from orderUIRows before the first frame.
    std::vector<engine::Handle<engine::Image>> icons;
    std::vector<engine::Handle<engine::Text>> countTexts;
    std::vector<engine::Handle<engine::SceneObject>> orderUIRows;
    engine::TemplateRef coinPrefab;
    // Scene tuning only; orders come from the food manager.
    std::vector<engine::TemplateRef> foodOptions;
    bool hasOrdered = false;
    std::vector<engine::Handle<Customer>> customers;
    // Remaining count per dish; the pool holds the same map.
    std::shared_ptr<OrderMap> orders = std::make_shared<OrderMap>();
    bool hasPayed = false;
    int coinsSpawned = 0;
    // Dishes of the current order, drinks excluded.
    int numFoodOrdered = 0;
    int totalNumOrders = 0;
    bool haveAllOrdersBeenFilled = false;
    engine::Handle<CustomerPositioning> customerPositioning;
    // Seconds since the order was taken; paused while the cook is shown an interstitial.
    float elapsedTime = 0;

    Table() = default;
    // A copy gets a map of its own: the pool of the copy must never count down the original's order.
    Table(const Table& o);

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool value) { isOpen = value; }

    virtual int GetNumOrders();
    virtual void AddCustomer(Customer* customer);
    virtual void AddCustomers(const std::vector<Customer*>& list);
    virtual void Pay();
    void ReportCoinCollected() override;
    virtual void ReportCustomerAtTable();

    OrderMap& GetOrders() override { return *orders; }
    void UpdateUI() override;
    engine::SceneObject* GetGameObject() override { return &sceneObject(); }

    void ClearTable();
    void Order();
    void UpdateOrder(const OrderMap& newOrders);
    // None when no food option exists.
    Food* GetRandFood();
    Food* GetRandDrink();
    bool HaveAllOrdersBeenFilled() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

protected:
    // The pile a payment drops its coins into, already named "CoinGroup".
    CoinGroup* CreateCoinGroup();
    // Head of a seated guest, where emojis and the VIP's dishes go.
    static engine::Vector3 HeadPosition(Customer& customer);
    void ShowUIRoot(bool show);
    // Reopens at once when a payment spawned no coin, so a missing coin template cannot keep the table closed.
    void ClearIfNothingToCollect();
    // The end of a payment: every guest leaves with `starsEach` stars, the orders are gone, the tutorial hears of
    // it and confetti goes off over the table.
    void SendGuestsOff(engine::Vector3 tablePos, int starsEach);
    static int MainPlayerMultiplier();

    bool isOpen = true;

};
