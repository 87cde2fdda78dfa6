// Drive-through flow: sending cars down the road, the order at the window and its display, the payment on the
// counter and reopening when the pile is gone.
#include "dining/DriveThru.h"

#include <algorithm>
#include <string>

#include "dining/CarCustomer.h"
#include "dining/OrderDisplay.h"
#include "dining/OrderDraw.h"
#include "dining/TablePool.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/EffectsManager.h"
#include "economy/StarManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/SplinePath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Food.h"
#include "items/FoodManager.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "player/MainPlayer.h"

using engine::Vector3;

namespace {
// Distance along local x that each window pane moves from its closed place; the left pane goes to
// -0.7 and the right one to 0.7.
constexpr float WindowSlide = 0.7f;
constexpr float WindowSlideTime = 0.5f;
constexpr int StarsPerCar = 3;
}  // namespace

// Written out because the order map must be duplicated, not shared: copying the pointer would
// leave both windows changing one order. The pile handle and the warned flags are not listed, so
// they start from their defaults. A field added to the class has to be added here too, or copies
// lose its value.
DriveThru::DriveThru(const DriveThru& o)
    : Component(o),
      ITable(o),
      IOrderListener(o),
      stack(o.stack),
      tablePool(o.tablePool),
      uiRoot(o.uiRoot),
      icons(o.icons),
      countTexts(o.countTexts),
      orderUIRows(o.orderUIRows),
      coinPrefab(o.coinPrefab),
      foodOptions(o.foodOptions),
      splineComputer(o.splineComputer),
      currCustomer(o.currCustomer),
      hasOrdered(o.hasOrdered),
      hasPayed(o.hasPayed),
      orders(std::make_shared<OrderMap>(*o.orders)),
      coinsSpawned(o.coinsSpawned),
      numFoodOrdered(o.numFoodOrdered),
      totalNumOrders(o.totalNumOrders),
      haveAllOrdersBeenFilled(o.haveAllOrdersBeenFilled),
      customerPositioning(o.customerPositioning),
      carPrefabs(o.carPrefabs),
      spawnTimer(o.spawnTimer),
      leftWindow(o.leftWindow),
      rightWindow(o.rightWindow),
      isOpen(o.isOpen) {}

void DriveThru::OnStart() {
    isOpen = true;
    // The cast picks the IOrderListener part of this object, through which the pool calls UpdateUI
    // when the remaining order changes.
    if (TablePool* pool = tablePool.Get())
        pool->orderListener = static_cast<IOrderListener*>(this);
    else
        engine::Log::Error("DriveThru '" + name() + "' has no tablePool; no dish can be handed in");
    OrderDisplay::CollectWidgets(orderUIRows, icons, countTexts);
    ShowUIRoot(false);
}

void DriveThru::ShowUIRoot(bool show) {
    if (engine::SceneObject* ui = uiRoot.Get()) ui->SetActive(show);
}

int DriveThru::GetNumOrders() { return engine::Random::Range(4, 15); }

// Takes on a car that did not come from Spawn. Closing the window is what makes OnUpdate watch
// this car and stop the spawn timer; the car is not set moving here.
void DriveThru::AddCustomers(CarCustomer* carCustomer) {
    currCustomer = carCustomer;
    isOpen = false;
}

Food* DriveThru::GetRandFood() {
    FoodManager* manager = FoodManager::Instance.Get();
    return manager ? OrderDraw::Pick(manager->GetFoodOptions(nullptr)) : nullptr;
}

Food* DriveThru::GetRandDrink() {
    FoodManager* manager = FoodManager::Instance.Get();
    return manager ? OrderDraw::Pick(manager->GetDrinkOptions(nullptr)) : nullptr;
}

// Called from OnUpdate once the timer is below zero. Without car templates or a road it returns
// before the timer is redrawn, so it is tried again every frame and the flag keeps the log to one
// line. A template that fails to load comes after the redraw, so the next try waits 1 to 5 seconds
// and may pick another car.
void DriveThru::Spawn() {
    if (carPrefabs.empty()) {
        if (!warnedNoCar) engine::Log::Error("DriveThru '" + name() + "' has no carPrefabs; no car will come");
        warnedNoCar = true;
        return;
    }
    engine::SplinePath* road = splineComputer.Get();
    if (!road) {
        if (!warnedNoCar) engine::Log::Error("DriveThru '" + name() + "' has no splineComputer; no car will come");
        warnedNoCar = true;
        return;
    }
    const engine::TemplateRef& pick =
        carPrefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(carPrefabs.size())))];
    // Whatever happens to this car, the one after it waits its own draw.
    spawnTimer = engine::Random::Range(1.0f, 5.0f);
    engine::SceneObject* original = pick.Load(world());
    if (!original) {
        engine::Log::Error("DriveThru '" + name() + "': no car template \"" + pick.path + "\"");
        return;
    }
    engine::SceneObject* car = world().Spawn(*original, road->EvaluatePosition(0), engine::Quaternion::identity());
    CarCustomer* customer = car ? car->GetComponent<CarCustomer>() : nullptr;
    engine::PathFollower* follower = car ? car->GetComponent<engine::PathFollower>() : nullptr;
    if (!customer || !follower) {
        engine::Log::Error("DriveThru '" + name() + "': car template \"" + pick.path +
                           "\" needs a CarCustomer and a PathFollower");
        if (car) world().Destroy(car);
        return;
    }
    // From here the car holds the window: currCustomer stops the spawn timer, and isOpen = false
    // below sends OnUpdate into its ordering branch.
    currCustomer = customer;
    follower->SetPath(road, 0);
    customer->DriveToWindow();
    warnedFarWindow = false;
    isOpen = false;
}

// Runs every frame until an order exists. A car 4.9 units away orders even if it is still rolling,
// one at exactly 5 does not. Beyond that distance only a car that has stopped at the window may
// order.
void DriveThru::TryOrder(CarCustomer& car) {
    const float distance = Vector3::Distance(car.transform().position(), transform().position());
    if (distance < OrderDistance) {
        Order();
        return;
    }
    if (car.state != CarCustomer::State::AtWindow) return;
    // A window set too far from the middle of the road would hold this car, and every later one, forever.
    if (!warnedFarWindow)
        engine::Log::Warning("DriveThru '" + name() + "': the car stopped " + std::to_string(distance) +
                             " units from the window; move the window next to the middle of the road");
    warnedFarWindow = true;
    Order();
}

// Leaves hasOrdered false when there is no dish, which is how OnUpdate knows to call again on the
// next frame. Once it is set, the order is drawn a single time for this car.
void DriveThru::Order() {
    FoodManager* manager = FoodManager::Instance.Get();
    const std::vector<Food*> foods = manager ? manager->GetFoodOptions(nullptr) : std::vector<Food*>{};
    if (foods.empty()) {
        // The car waits; it orders as soon as there is something to order.
        if (!warnedNoDish)
            engine::Log::Error("DriveThru '" + name() + "': no dish to order (no food manager or no cooker food)");
        warnedNoDish = true;
        return;
    }
    orders->clear();
    hasOrdered = true;
    const int m = GetNumOrders();
    // Kept apart from the map, because the counts there fall as dishes are handed in and also
    // include drinks, while Pay needs the number of dishes first ordered.
    numFoodOrdered = m;
    ShowUIRoot(true);
    // One drink round for the whole car, 0, 1 or 2.
    OrderDraw::Draw(*orders, m, foods, manager->GetDrinkOptions(nullptr), {1, 2.49f, false});
    if (TablePool* pool = tablePool.Get()) pool->Setup(orders);
    UpdateUI();
    OpenWindows();
}

void DriveThru::UpdateOrder(const OrderMap& newOrders) {
    *orders = newOrders;
    UpdateUI();
}

void DriveThru::UpdateUI() {
    OrderDisplay::Show("DriveThru '" + name() + "'", *orders, orderUIRows, icons, countTexts);
}

bool DriveThru::HaveAllOrdersBeenFilled() const { return OrderDisplay::AllFilled(*orders); }

// The flags form a cycle. Open: wait for the timer, then spawn. Closed without an order: let the
// car try to order. Ordered but not paid: check for completion each frame. Paid: do nothing until
// ReportCoinCollected leads to ClearTable.
void DriveThru::OnUpdate() {
    if (!isOpen) {
        if (!hasOrdered) {
            CarCustomer* car = currCustomer.Get();
            if (!car) {
                // The car was taken away before it ordered: nobody is left to pay, so the road opens again.
                engine::Log::Warning("DriveThru '" + name() + "': the car left before ordering");
                ClearTable();
                return;
            }
            TryOrder(*car);
        }
        // Tested again after TryOrder, which may have set hasOrdered in this same frame. The
        // hasPayed test keeps Pay from running twice while coins still lie on the counter.
        if (!hasOrdered || hasPayed) return;
        haveAllOrdersBeenFilled = HaveAllOrdersBeenFilled();
        if (haveAllOrdersBeenFilled) {
            ShowUIRoot(false);
            Pay();
        }
        return;
    }
    // The timer runs only while the window is open and no car is held, so the drawn wait starts
    // after the last coin is picked up, not when the previous car was spawned.
    if (!currCustomer) {
        spawnTimer -= world().time().deltaTime;
        if (spawnTimer < 0) Spawn();
    }
}

void DriveThru::Pay() {
    hasPayed = true;
    ShowUIRoot(false);
    const Vector3 windowPos = transform().position();
    // Truncated to whole coins: 10 dishes at a draw of 2.75 give 27. Drinks add nothing.
    coinsSpawned = static_cast<int>(static_cast<float>(numFoodOrdered) * engine::Random::Range(2.5f, 3.0f));

    engine::SceneObject* pileObj = world().CreateObject("CoinGroup");
    CoinGroup* pile = pileObj->AddComponent<CoinGroup>();
    coinPile = pile;
    engine::SceneObject* original = coinPrefab.Load(world());
    if (!original && coinsSpawned > 0) {
        engine::Log::Error("DriveThru '" + name() + "': no coin template \"" + coinPrefab.path +
                           "\"; reopening unpaid");
        coinsSpawned = 0;
    }
    // A separate loop bound, since coinsSpawned shrinks inside the loop for each copy that cannot
    // be used. What remains is the number of coins that can still report back; counting a missing
    // one would keep the window closed.
    const int toSpawn = original ? coinsSpawned : 0;
    for (int i = 0; i < toSpawn; ++i) {
        // Coins are stacked 0.3 apart from 0.5 above the window, so the one with index 10 starts
        // at 3.5.
        const Vector3 at = windowPos + Vector3::up() * (0.5f + 0.3f * static_cast<float>(i));
        engine::SceneObject* copy = world().Spawn(*original, at, original->transform().rotation());
        Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr;
        if (!coin) {
            engine::Log::Error("DriveThru '" + name() + "': coin template has no Coin");
            if (copy) world().Destroy(copy);
            --coinsSpawned;
            continue;
        }
        coin->table = static_cast<ITable*>(this);
        coin->coinGroup = pile;
        pile->AddCoin(coin);
    }
    MainPlayer* player = MainPlayer::Instance.Get();
    // Placed after the loop so that the pile already holds its coins when the magnet collects
    // them.
    if (player && player->magnetActive) pile->CollectAllInSeconds(1);

    CarCustomer* car = currCustomer.Get();
    if (StarManager* stars = StarManager::Instance.Get()) {
        // The car may have been destroyed after ordering; the stars then rise from the window
        // instead.
        const Vector3 above = (car ? car->transform().position() : windowPos) + Vector3::up() * 3.0f;
        for (int i = 0; i < StarsPerCar; ++i) stars->SpawnStar(above);
    }

    // The dishes went out with the car.
    if (Stack* dishes = stack.Get()) {
        // Cooked items go first, from the bottom, then whatever is left, from the top. Each loop
        // ends when the stack returns no item.
        while (StackItem* item = dishes->RemoveBottomItemOfType(StackItem::ItemType::Cooked))
            world().Destroy(&item->sceneObject());
        while (StackItem* item = dishes->RemoveTopItem()) world().Destroy(&item->sceneObject());
    }

    if (car) car->DriveAway();
    // Released here, not when the car is gone from the scene; otherwise a car still driving off
    // would hold back the timer for the next one.
    currCustomer = nullptr;
    orders->clear();
    if (EffectsManager* effects = EffectsManager::Instance.Get())
        effects->SpawnConfetti(windowPos, Vector3{1.2f, 1.2f, 1.2f});
    // Nothing could ever be picked up: reopen rather than wait forever.
    if (coinsSpawned <= 0) ClearTable();
}

// Called once per coin through the ITable pointer that Pay gave it. The last one reopens the
// window.
void DriveThru::ReportCoinCollected() {
    --coinsSpawned;
    if (coinsSpawned <= 0) ClearTable();
}

// Returns every flag to the waiting state. It serves three cases: the last coin collected, a
// payment without coins, and a car that vanished before ordering. In the last case there may be no
// pile and the windows may already be closed.
void DriveThru::ClearTable() {
    isOpen = true;
    hasOrdered = false;
    ShowUIRoot(false);
    hasPayed = false;
    if (CoinGroup* pile = coinPile.Get()) world().Destroy(&pile->sceneObject());
    coinPile = nullptr;
    CloseWindows();
}

void DriveThru::SlideWindows(float offset) {
    if (engine::Transform* left = leftWindow.Get()) {
        // Ends a slide still under way, so an opening and a closing move do not pull the same pane
        // two ways.
        engine::KillTweens(*left);
        engine::DoLocalMove(*left, Vector3{-offset, 0, 0}, WindowSlideTime);
    }
    if (engine::Transform* right = rightWindow.Get()) {
        engine::KillTweens(*right);
        engine::DoLocalMove(*right, Vector3{offset, 0, 0}, WindowSlideTime);
    }
}

void DriveThru::OpenWindows() { SlideWindows(WindowSlide); }

// Offset 0 moves both panes to their local origin, so the closed position of each pane has to be
// the zero of its parent.
void DriveThru::CloseWindows() { SlideWindows(0.0f); }
