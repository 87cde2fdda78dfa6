// Table flow: seating, the order draw and its display, feeding, the payment with its tip, and reopening.
#include "dining/Table.h"

#include <algorithm>
#include <string>

#include "dining/Customer.h"
#include "dining/CustomerPositioning.h"
#include "dining/OrderDisplay.h"
#include "dining/OrderDraw.h"
#include "dining/TablePool.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/EffectsManager.h"
#include "economy/StarManager.h"
#include "economy/TipsUpgradable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "flags/ABTestManager.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/FoodManager.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "player/MainPlayer.h"
#include "tutorial/Tutorial.h"

using engine::Vector3;

// The order map is duplicated, since a copied pointer would have two tables counting down one
// order. A field added to the class must be listed here as well, or a copied table starts with its
// default.
Table::Table(const Table& o)
    : Component(o),
      ITable(o),
      stack(o.stack),
      tablePool(o.tablePool),
      uiRoot(o.uiRoot),
      icons(o.icons),
      countTexts(o.countTexts),
      orderUIRows(o.orderUIRows),
      coinPrefab(o.coinPrefab),
      foodOptions(o.foodOptions),
      hasOrdered(o.hasOrdered),
      customers(o.customers),
      orders(std::make_shared<OrderMap>(*o.orders)),
      hasPayed(o.hasPayed),
      coinsSpawned(o.coinsSpawned),
      numFoodOrdered(o.numFoodOrdered),
      totalNumOrders(o.totalNumOrders),
      haveAllOrdersBeenFilled(o.haveAllOrdersBeenFilled),
      customerPositioning(o.customerPositioning),
      elapsedTime(o.elapsedTime),
      isOpen(o.isOpen) {}

void Table::OnCreate() {}

void Table::OnStart() {
    isOpen = true;
    OrderDisplay::CollectWidgets(orderUIRows, icons, countTexts);
    ShowUIRoot(false);
}

void Table::ShowUIRoot(bool show) {
    if (engine::SceneObject* ui = uiRoot.Get()) ui->SetActive(show);
}

void Table::AddCustomer(Customer* customer) { AddCustomers({customer}); }

// Replaces the previous group. The whole list is stored before anyone is given a seat, because the
// first guest to arrive orders for the full group size. An empty entry is skipped but keeps its
// seat index and still counts towards the group.
void Table::AddCustomers(const std::vector<Customer*>& list) {
    customers.clear();
    for (Customer* c : list) customers.emplace_back(c);
    const int count = static_cast<int>(list.size());
    // Closed before the guests set off: one who cannot walk sits down at once and must find the table taken.
    isOpen = false;
    for (int i = 0; i < count; ++i) {
        Customer* c = list[static_cast<size_t>(i)];
        if (!c) continue;
        Vector3 seat = transform().position();
        if (CustomerPositioning* layout = customerPositioning.Get())
            seat = layout->GetCustomerPosition(i, count);
        else
            engine::Log::Warning("Table '" + name() + "' has no seat layout; guests walk to its centre");
        c->AssignTable(this, seat);
    }
}

// Each guest reports on arrival, but only the first one triggers the order; the others find
// hasOrdered set. If no dish was available the flag stays false and the next arrival tries again.
void Table::ReportCustomerAtTable() {
    if (!isOpen && !hasOrdered) Order();
}

// One number is drawn and multiplied by the group size, so the total is a multiple of the number
// of guests. Each call counts as an order of this table, so it must be called once per order.
int Table::GetNumOrders() {
    ++totalNumOrders;
    Level* level = Level::CurrentLevel.Get();
    const int n = level ? level->GetNumActiveTables() : 0;
    const int group = static_cast<int>(customers.size());
    // The fixed amount applies to this table's very first order, and only while it is the single
    // active table. totalNumOrders was raised above, hence the comparison with 1.
    if (level && n == 1 && level->overrideFirstTable && totalNumOrders == 1) return group * level->firstTableNumOrder;
    int upper = 6;
    if (level && !level->maxOrderPerCustomerList.empty()) {
        const auto& list = level->maxOrderPerCustomerList;
        // The list is indexed by active tables minus one, and its last entry serves for any larger
        // number. The + 1 is there because Range leaves out its upper end. With the list 2, 3, 4
        // and five active tables, upper is 5, so three guests order 6, 9 or 12 dishes.
        upper = list[static_cast<size_t>(engine::Mathf::Clamp(n - 1, 0, static_cast<int>(list.size()) - 1))] + 1;
    }
    return group * engine::Random::Range(2, upper);
}

Food* Table::GetRandFood() {
    FoodManager* manager = FoodManager::Instance.Get();
    return manager ? OrderDraw::Pick(manager->GetFoodOptions(this)) : nullptr;
}

Food* Table::GetRandDrink() {
    FoodManager* manager = FoodManager::Instance.Get();
    return manager ? OrderDraw::Pick(manager->GetDrinkOptions(this)) : nullptr;
}

void Table::Order() {
    FoodManager* manager = FoodManager::Instance.Get();
    const std::vector<Food*> foods = manager ? manager->GetFoodOptions(this) : std::vector<Food*>{};
    if (foods.empty()) {
        // Nothing can be ordered: the guests stay seated and the next arrival asks again.
        engine::Log::Error("Table '" + name() + "': no dish to order (no food manager or no cooker food)");
        return;
    }
    orders->clear();
    // Starts the waiting time that Pay later turns into a tip.
    elapsedTime = 0;
    hasOrdered = true;
    const int m = GetNumOrders();
    numFoodOrdered = m;
    ShowUIRoot(true);
    // One drink round per seated guest, each 0 or 1.
    OrderDraw::Draw(*orders, m, foods, manager->GetDrinkOptions(this),
                    {static_cast<int>(customers.size()), 1.49f, true});
    // Set up after the draw, so the pool receives the map with this order already in it.
    if (TablePool* pool = tablePool.Get()) pool->Setup(orders);
    UpdateUI();
}

void Table::UpdateOrder(const OrderMap& newOrders) {
    *orders = newOrders;
    UpdateUI();
}

void Table::UpdateUI() {
    OrderDisplay::Show("Table '" + name() + "'", *orders, orderUIRows, icons, countTexts);
}

bool Table::HaveAllOrdersBeenFilled() const { return OrderDisplay::AllFilled(*orders); }

// Feeds seated guests, then pays once every dish is delivered and everyone has finished. The order
// of these steps matters: dishes handed in are given out before the check for completion.
void Table::OnUpdate() {
    MainPlayer* player = MainPlayer::Instance.Get();
    // The waiting time stands still while showingInterstitial is set, so that time does not lower
    // the tip.
    if (hasOrdered && !(player && player->showingInterstitial)) elapsedTime += world().time().deltaTime;
    if (isOpen || !hasOrdered || hasPayed) return;

    Stack* dishes = stack.Get();
    for (const auto& h : customers) {
        Customer* c = h.Get();
        // A guest who is eating gets nothing more for now, and each of the others takes at most
        // one cooked item per frame. With two free guests and five dishes, two are given out and
        // three stay on the stack.
        if (!c || c->state == Customer::State::Eating) continue;
        if (!dishes || dishes->Count() == 0) break;
        if (StackItem* item = dishes->RemoveBottomItemOfType(StackItem::ItemType::Cooked))
            c->Feed(&item->sceneObject());
    }

    haveAllOrdersBeenFilled = HaveAllOrdersBeenFilled();
    if (!haveAllOrdersBeenFilled) return;
    ShowUIRoot(false);
    // A guest destroyed while seated can no longer eat; it does not hold up the others' payment.
    const bool allSeated = std::all_of(customers.begin(), customers.end(), [](const engine::Handle<Customer>& h) {
        // A filled order alone is not enough: a guest still in the Eating state holds the payment
        // back until a later frame.
        return !h || h->state == Customer::State::AtTable;
    });
    if (allSeated) Pay();
}

int Table::MainPlayerMultiplier() {
    MainPlayer* player = MainPlayer::Instance.Get();
    return player ? player->coinMultiplier : 1;
}

Vector3 Table::HeadPosition(Customer& customer) { return customer.HeadPosition(); }

CoinGroup* Table::CreateCoinGroup() {
    engine::SceneObject* obj = world().CreateObject("CoinGroup");
    auto* group = obj->AddComponent<CoinGroup>();
    // The table keeps no handle to this group and ClearTable does not destroy it, unlike the pile
    // at the drive-through window, so its removal is left to the group.
    group->destroyAfterCollect = true;
    return group;
}

void Table::ClearIfNothingToCollect() {
    if (coinsSpawned <= 0) ClearTable();
}

// Works out the tip and the base pay, lays out the coins, then sends the guests off. hasPayed is
// set first, so OnUpdate does not pay again while the coins are waiting to be collected.
void Table::Pay() {
    hasPayed = true;
    ShowUIRoot(false);
    int tip = 0;
    MainPlayer* player = MainPlayer::Instance.Get();
    const int multiplier = MainPlayerMultiplier();
    const Vector3 tablePos = transform().position();

    if (ABTestManager::TestingClientSatisfaction) {
        EffectsManager* effects = EffectsManager::Instance.Get();
        // Counts map entries, so it has to be read before SendGuestsOff empties the map.
        const float distinct = static_cast<float>(orders->size());
        int combo = player ? player->combo : 0;
        float b = 0;
        bool bigTip = false;
        bool tipped = true;
        // Below 40 seconds the combo grows and raises the tip. From 40 up to 100 there is a small
        // tip and the combo is lost. From 100 on there is no tip and the combo is lost too.
        if (elapsedTime < 40.0f) {
            for (const auto& h : customers)
                if (h && effects) effects->SpawnEmojiLove(HeadPosition(*h) + Vector3::up(), Vector3{2, 2, 2});
            ++combo;
            b = static_cast<float>(combo) * 0.5f + distinct;
            bigTip = true;
        } else if (elapsedTime < 100.0f) {
            for (const auto& h : customers)
                if (h && effects) effects->SpawnEmojiHappy(HeadPosition(*h) + Vector3::up(), Vector3{2, 2, 2});
            combo = 0;
            b = distinct * 0.25f;
        } else {
            combo = 0;
            tipped = false;
        }
        // The combo is stored on the player, so it carries over from table to table and one slow
        // table resets it for all of them.
        if (player) player->combo = combo;
        if (tipped) {
            // At least one coin, fractions dropped. A fast order with three entries that brings
            // the combo to 3 gives 1.5 + 3 = 4.5, so 4. A slower one with two entries gives 0.5,
            // raised to 1.
            tip = static_cast<int>(std::max(1.0f, b));
            Level* level = Level::CurrentLevel.Get();
            TipsUpgradable* tips = level && level->tipsUpgradable ? level->tipsUpgradable->GetComponent<TipsUpgradable>()
                                                                 : nullptr;
            if (tips && tips->currIdx >= 1) {
                // Each upgrade level adds a fifth, truncated again: at level 2 a tip of 4 becomes
                // 5.6, so 5.
                const float bonus = static_cast<float>(tips->currIdx) * 0.2f + 1.0f;
                tip = static_cast<int>(bonus * static_cast<float>(tip));
            }
            tip *= multiplier;
            if (effects) {
                Vector3 toCamera{};
                if (engine::Camera* cam = engine::Camera::main()) {
                    // The height is dropped after normalizing, so the higher the camera stands,
                    // the less the tip label is shifted towards it.
                    toCamera = (cam->transform().position() - tablePos).normalized();
                    toCamera.y = 0;
                }
                effects->SpawnTip(tablePos + Vector3::up() * 5.0f + toCamera * 3.0f, 3.0f, 2.0f,
                                  Vector3{0.4f, 0.4f, 0.4f}, tip, combo, bigTip);
            }
        }
    }

    const int base = static_cast<int>(static_cast<float>(numFoodOrdered) * engine::Random::Range(2.5f, 3.0f));
    // The tip already contains the multiplier, so only the base is multiplied here. Six dishes at
    // 2.75 give 16; doubled, and with a tip of 10, that makes 42 coins.
    coinsSpawned = tip + base * multiplier;

    CoinGroup* group = CreateCoinGroup();
    group->AddCoinGroupList();
    engine::SceneObject* original = coinPrefab.Load(world());
    if (!original && coinsSpawned > 0) {
        engine::Log::Error("Table '" + name() + "': no coin template \"" + coinPrefab.path + "\"; reopening unpaid");
        coinsSpawned = 0;
    }
    // Fixed before the loop, because coinsSpawned is lowered for each copy without a Coin. The
    // table reopens when that count reaches zero, so it may include only coins that can be
    // collected.
    const int toSpawn = original ? coinsSpawned : 0;
    for (int i = 0; i < toSpawn; ++i) {
        const Vector3 at = tablePos + Vector3::up() * (1.8f + 0.3f * static_cast<float>(i));
        engine::SceneObject* copy = world().Spawn(*original, at, original->transform().rotation());
        Coin* coin = copy->GetComponent<Coin>();
        if (!coin) {
            engine::Log::Error("Table '" + name() + "': coin template has no Coin");
            --coinsSpawned;
            continue;
        }
        coin->table = static_cast<ITable*>(this);
        coin->coinGroup = group;
        group->AddCoin(coin);
    }
    if (player && player->magnetActive) group->CollectAllInSeconds(1);

    SendGuestsOff(tablePos, 1);
    // Comes last: without coins this reopens the table at once, and by then the old guests and
    // their order must be gone.
    ClearIfNothingToCollect();
}

// Guests destroyed in the meantime are skipped. The list is cleared only after the loop, since
// Leave and the stars need each guest; the tutorial report and the confetti happen once per group.
void Table::SendGuestsOff(Vector3 tablePos, int starsEach) {
    StarManager* stars = StarManager::Instance.Get();
    for (const auto& h : customers) {
        Customer* c = h.Get();
        if (!c) continue;
        c->Leave();
        if (stars)
            for (int i = 0; i < starsEach; ++i) stars->SpawnStar(c->transform().position() + Vector3::up() * 3.0f);
    }
    customers.clear();
    orders->clear();
    if (Tutorial* tutorial = Tutorial::Instance.Get()) tutorial->ReportPay();
    if (EffectsManager* effects = EffectsManager::Instance.Get())
        effects->SpawnConfetti(tablePos, Vector3{1.2f, 1.2f, 1.2f});
}

// Coins reach this through the ITable pointer set in Pay; the last one frees the table.
void Table::ReportCoinCollected() {
    --coinsSpawned;
    if (coinsSpawned <= 0) ClearTable();
}

// Only the flags and the order display are reset. The guest list and the order were already
// emptied by SendGuestsOff, so a caller that has not gone through Pay would leave both in place.
void Table::ClearTable() {
    isOpen = true;
    hasOrdered = false;
    ShowUIRoot(false);
    hasPayed = false;
}
