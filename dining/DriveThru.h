// The drive-through window: one car at a time comes along the road, orders a batch at the window, takes the
// dishes handed in through the window's pool and leaves a coin pile on the counter; the next car sets off only
// once the last coin of that pile has been picked up.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "dining/IOrderListener.h"
#include "dining/ITable.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CarCustomer;
class CoinGroup;
class CustomerPositioning;
class Food;
class Stack;
class TablePool;

namespace engine {
class Image;
class SplinePath;
class Text;
}  // namespace engine

class DriveThru : public engine::Component, public ITable, public IOrderListener {
public:
    using OrderMap = std::map<Food*, int>;

    // A car orders once it is this close to the window.
    static constexpr float OrderDistance = 5.0f;

    engine::Handle<Stack> stack;
    // A DriveThruPool whose stack is `stack`.
    engine::Handle<TablePool> tablePool;
    engine::Handle<engine::SceneObject> uiRoot;
    // Filled from orderUIRows before the first frame.
    std::vector<engine::Handle<engine::Image>> icons;
    std::vector<engine::Handle<engine::Text>> countTexts;
    std::vector<engine::Handle<engine::SceneObject>> orderUIRows;
    engine::TemplateRef coinPrefab;
    // Scene tuning only; orders come from the food manager.
    std::vector<engine::TemplateRef> foodOptions;
    // The road; the window stands by its middle.
    engine::Handle<engine::SplinePath> splineComputer;
    engine::Handle<CarCustomer> currCustomer;
    bool hasOrdered = false;
    bool hasPayed = false;
    // Remaining count per dish; the pool holds the same map.
    std::shared_ptr<OrderMap> orders = std::make_shared<OrderMap>();
    // Coins of the payment not yet picked up.
    int coinsSpawned = 0;
    // Dishes of the current order, drinks excluded.
    int numFoodOrdered = 0;
    int totalNumOrders = 0;
    bool haveAllOrdersBeenFilled = false;
    engine::Handle<CustomerPositioning> customerPositioning;
    std::vector<engine::TemplateRef> carPrefabs;
    // Seconds until the next car; each spawn draws the wait before the one after it.
    float spawnTimer = 0.4f;
    engine::TransformRef leftWindow;
    engine::TransformRef rightWindow;

    DriveThru() = default;
    // A copy gets a map of its own: the pool of the copy must never count down the original's order.
    DriveThru(const DriveThru& o);

    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool value) { isOpen = value; }

    // 4 to 14 dishes.
    int GetNumOrders();
    void AddCustomers(CarCustomer* carCustomer);
    void ClearTable();
    void Pay();
    void Order();
    void UpdateOrder(const OrderMap& newOrders);
    // None when no food option exists.
    Food* GetRandFood();
    Food* GetRandDrink();
    bool HaveAllOrdersBeenFilled() const;
    void Spawn();
    void OpenWindows();
    void CloseWindows();

    OrderMap& GetOrders() override { return *orders; }
    // Both the payer's redraw and the pool's listener call.
    void UpdateUI() override;
    void ReportCoinCollected() override;
    engine::SceneObject* GetGameObject() override { return &sceneObject(); }

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowUIRoot(bool show);
    void SlideWindows(float offset);
    // Ordering once the car is close, or once it has stopped at the window however far away that is.
    void TryOrder(CarCustomer& car);

    bool isOpen = true;
    // The pile on the counter, removed when the window clears.
    engine::Handle<CoinGroup> coinPile;
    // Authoring problems are told once, not every frame.
    bool warnedFarWindow = false;
    bool warnedNoDish = false;
    bool warnedNoCar = false;
};
