// The VIP table's own order size, camera moment, single coin card and four stars per guest.
#include "dining/TableVIP.h"

#include "dining/Customer.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "items/Stack.h"
#include "player/MainPlayer.h"
#include "tutorial/ViewTarget.h"

using engine::Vector3;

// Replaces parts of the Table flow: the order follows the first arrival after a delay, and payment
// is a single coin that carries the whole bill. Feeding and the moment of payment stay with
// Table::OnUpdate, which reaches this Pay through the virtual call. The name registered here must
// match the one used by Invoke and IsInvoking.
void TableVIP::OnCreate() {
    Table::OnCreate();
    RegisterInvoke("Order", &TableVIP::Order);
}

// Gives 10 to 19 dishes for the whole table, whatever the group size, and does not touch
// totalNumOrders.
int TableVIP::GetNumOrders() { return engine::Random::Range(10, 20); }

void TableVIP::AddCustomer(Customer* customer) { Table::AddCustomer(customer); }

void TableVIP::AddCustomers(const std::vector<Customer*>& list) { Table::AddCustomers(list); }

void TableVIP::ReportCustomerAtTable() {
    // The order comes 1.2 s after the first arrival; later arrivals in that time must not order twice.
    if (isOpen || hasOrdered || IsInvoking("Order")) return;
    if (engine::Camera* cam = engine::Camera::main())
        if (ViewTarget* view = cam->GetComponent<ViewTarget>()) view->View(&transform(), 1.5f);
    if (!customers.empty() && customers.front())
        if (Stack* dishes = stack.Get()) dishes->transform().SetPosition(customers.front()->HeadPosition());
    Invoke("Order", 1.2f);
}

void TableVIP::Pay() {
    hasPayed = true;
    ShowUIRoot(false);
    MainPlayer* player = MainPlayer::Instance.Get();
    const Vector3 tablePos = transform().position();
    // The fraction is cut before the multiplier applies: 12 dishes at 2.6 give 31.2, so 31, and a
    // multiplier of 2 makes 62.
    const int value = static_cast<int>(static_cast<float>(numFoodOrdered) * engine::Random::Range(2.5f, 3.0f)) *
                      MainPlayerMultiplier();
    coinsSpawned = value;

    CoinGroup* group = CreateCoinGroup();
    group->rewardedMultiplier = true;
    if (engine::SceneObject* original = coinCardPrefab.Load(world())) {
        engine::SceneObject* copy =
            world().Spawn(*original, tablePos + Vector3::up(), original->transform().rotation());
        if (Coin* coin = copy->GetComponent<Coin>()) {
            coin->table = static_cast<ITable*>(this);
            coin->coinGroup = group;
            coin->value = value;
            group->AddCoin(coin);
        } else {
            engine::Log::Error("TableVIP '" + name() + "': coin card template has no Coin");
            // Zero here, together with the empty group, triggers the reopening at the end.
            coinsSpawned = 0;
        }
    } else {
        engine::Log::Error("TableVIP '" + name() + "': no coin card template \"" + coinCardPrefab.path + "\"");
        coinsSpawned = 0;
    }
    if (player && player->magnetActive) group->CollectAllInSeconds(1);

    SendGuestsOff(tablePos, 4);
    // Without a card nothing could ever be picked up; reopen rather than stay closed for good.
    if (coinsSpawned <= 0 && group->coins.empty()) ClearTable();
}

// The single card stands for the full value, so one report ends the visit. The base version would
// count down from coinsSpawned and wait for 62 reports on a bill of 62.
void TableVIP::ReportCoinCollected() { ClearTable(); }
