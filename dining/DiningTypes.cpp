// Field registration of the dining-room components.
#include "dining/DiningTypes.h"

#include "dining/CarCustomer.h"
#include "dining/Customer.h"
#include "dining/CustomerManager.h"
#include "dining/CustomerPositioning.h"
#include "dining/DriveThru.h"
#include "dining/DriveThruPool.h"
#include "dining/Emoji.h"
#include "dining/IOrderListener.h"
#include "dining/Table.h"
#include "dining/TablePool.h"
#include "dining/TableVIP.h"
#include "dining/Waiter.h"
#include "engine/content/FieldList.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/SplinePath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/ParticleSystem.h"
#include "economy/Upgradable.h"
#include "items/ItemsTypes.h"
#include "items/Stack.h"
#include "player/HumanoidAnimationControl.h"
#include "player/Player.h"

namespace {

using engine::FieldList;

// Pairs each state with the text used for it in authored data. The table is a function-local
// static, built on the first call, so the returned reference stays valid afterwards. A new State
// value needs an entry here to have a name.
const engine::EnumNames<Customer::State>& CustomerStateNames() {
    static const engine::EnumNames<Customer::State> names = {{"Waiting", Customer::State::Waiting},
                                                             {"Walking", Customer::State::Walking},
                                                             {"AtTable", Customer::State::AtTable},
                                                             {"Leaving", Customer::State::Leaving},
                                                             {"Eating", Customer::State::Eating}};
    return names;
}

const engine::EnumNames<Waiter::TargetType>& TargetTypeNames() {
    static const engine::EnumNames<Waiter::TargetType> names = {{"Table", Waiter::TargetType::Table},
                                                                {"Cooker", Waiter::TargetType::Cooker}};
    return names;
}

// Shared by Table and TableVIP; authored values only (the order, guests and payment are run-time state).
template <class T>
void TableFields(FieldList<T>& f) {
    // These are pointers to Table members, yet they also fit a FieldList of TableVIP because a
    // base member pointer converts to one of the derived class. That is why one template can serve
    // both types.
    f.Add("stack", &Table::stack);
    f.Add("tablePool", &Table::tablePool);
    f.Add("uiRoot", &Table::uiRoot);
    f.Add("orderUIRows", &Table::orderUIRows);
    f.Add("coinPrefab", &Table::coinPrefab);
    f.Add("foodOptions", &Table::foodOptions);
    f.Add("customerPositioning", &Table::customerPositioning);
}

// DriveThru::TryOrder depends on AtWindow: a car that stops outside ordering distance still orders
// once it has this state. Keep the names in step with the enum.
const engine::EnumNames<CarCustomer::State>& CarStateNames() {
    static const engine::EnumNames<CarCustomer::State> names = {
        {"DrivingToWindow", CarCustomer::State::DrivingToWindow},
        {"AtWindow", CarCustomer::State::AtWindow},
        {"DrivingAway", CarCustomer::State::DrivingAway}};
    return names;
}

}  // namespace

void RegisterDiningTypes() {
    engine::RegisterComponent<TablePool>("TablePool", [](FieldList<TablePool>& f) {
        // poolType, itemType and stack are declared in ItemPool, while table and orderListener
        // belong to TablePool, so the base members are listed again for this type.
        f.AddEnum("poolType", &ItemPool::poolType, PoolTypeNames());
        f.AddEnum("itemType", &ItemPool::itemType, ItemTypeNames());
        f.Add("stack", &ItemPool::stack);
        f.Add("table", &TablePool::table);
        f.Add("orderListener", &TablePool::orderListener);
    });
    engine::RegisterComponent<Table>("Table", [](FieldList<Table>& f) { TableFields(f); });
    engine::RegisterComponent<TableVIP>("TableVIP", [](FieldList<TableVIP>& f) {
        // T is deduced as TableVIP here, so a field added to TableFields reaches both kinds of
        // table, and just the card template is particular to this one.
        TableFields(f);
        f.Add("coinCardPrefab", &TableVIP::coinCardPrefab);
    });
    engine::RegisterComponent<CustomerPositioningBarTable>(
        "CustomerPositioningBarTable", [](FieldList<CustomerPositioningBarTable>& f) {
            f.Add("distBehindBar", &CustomerPositioningBarTable::distBehindBar);
            // The seat offset uses spacing squared, so a small edit has a large effect. For index
            // 2 of 3 guests, 0.5 gives an offset of -0.5 along the table's right axis, while 1.0
            // gives -2.
            f.Add("spacing", &CustomerPositioningBarTable::spacing);
        });
    // The radius is the distance from the table's centre to each seat. The angles do not depend on
    // it: four guests sit at -30, 60, 150 and 240 degrees.
    engine::RegisterComponent<CustomerPositioningRoundTable>(
        "CustomerPositioningRoundTable",
        [](FieldList<CustomerPositioningRoundTable>& f) { f.Add("radius", &CustomerPositioningRoundTable::radius); });
    // The table, the current food and the eating timer are not listed, since they change while the
    // guest is served. The values that are listed describe how a guest looks and eats, plus its
    // starting state.
    engine::RegisterComponent<Customer>("Customer", [](FieldList<Customer>& f) {
        f.AddEnum("state", &Customer::state, CustomerStateNames());
        f.Add("eatTime", &Customer::eatTime);
        f.Add("lookAt", &Customer::lookAt);
        f.Add("humanoidAnimationControl", &Customer::humanoidAnimationControl);
        f.Add("eatingParticles", &Customer::eatingParticles);
        f.Add("fatCurve", &Customer::fatCurve);
        f.Add("endWeight", &Customer::endWeight);
    });
    engine::RegisterComponent<CustomerManager>("CustomerManager", [](FieldList<CustomerManager>& f) {
        f.Add("customerPrefabs", &CustomerManager::customerPrefabs);
        f.Add("vipCustomerPrefabs", &CustomerManager::vipCustomerPrefabs);
        f.Add("mainPlayer", &CustomerManager::mainPlayer);
        // This value counts when the current level has no spawn point of its own; otherwise
        // CustomerManager::OnStart overwrites it. The tables and vipTable are absent from the list
        // because OnStart copies them from the level.
        f.Add("customerSpawnPos", &CustomerManager::customerSpawnPos);
        f.Add("fixedNumCustomers", &CustomerManager::fixedNumCustomers);
        // The limit has an effect just while fixedNumCustomers is true, and SetupForDay replaces
        // both values at run time.
        f.Add("numCustomersToSpawn", &CustomerManager::numCustomersToSpawn);
        // Authoring this as false turns off the level's first-table group size, because
        // GetNumCustomers applies that override just while the flag is set.
        f.Add("isFirstCustomer", &CustomerManager::isFirstCustomer);
    });
    engine::RegisterComponent<Emoji>("Emoji", [](FieldList<Emoji>& f) {
        f.Add("emojiImage", &Emoji::emojiImage);
        f.Add("duration", &Emoji::duration);
        f.Add("canvas", &Emoji::canvas);
    });
    // The same fields as a table's pool; its listener is the window, set by the window before the first frame.
    engine::RegisterComponent<DriveThruPool>("DriveThruPool", [](FieldList<DriveThruPool>& f) {
        f.AddEnum("poolType", &ItemPool::poolType, PoolTypeNames());
        f.AddEnum("itemType", &ItemPool::itemType, ItemTypeNames());
        f.Add("stack", &ItemPool::stack);
        f.Add("table", &TablePool::table);
        f.Add("orderListener", &TablePool::orderListener);
    });
    // Authored values only; the car, the order and the payment are run-time state.
    engine::RegisterComponent<DriveThru>("DriveThru", [](FieldList<DriveThru>& f) {
        f.Add("stack", &DriveThru::stack);
        f.Add("tablePool", &DriveThru::tablePool);
        f.Add("uiRoot", &DriveThru::uiRoot);
        // DriveThru::OnStart collects the icons and count texts from these rows, so those two
        // lists are not authored separately.
        f.Add("orderUIRows", &DriveThru::orderUIRows);
        f.Add("coinPrefab", &DriveThru::coinPrefab);
        f.Add("foodOptions", &DriveThru::foodOptions);
        f.Add("splineComputer", &DriveThru::splineComputer);
        f.Add("customerPositioning", &DriveThru::customerPositioning);
        // Each template needs both a CarCustomer and a PathFollower; Spawn destroys a car that
        // lacks either one. An empty list means no car comes.
        f.Add("carPrefabs", &DriveThru::carPrefabs);
        // The authored value is the wait before the first car. Spawn then replaces it with a draw
        // between 1 and 5 seconds for the next one.
        f.Add("spawnTimer", &DriveThru::spawnTimer);
        // Both windows close to local position zero and open sideways from there, so their closed
        // pose has to be the origin of their parent.
        f.Add("leftWindow", &DriveThru::leftWindow);
        f.Add("rightWindow", &DriveThru::rightWindow);
    });
    engine::RegisterComponent<CarCustomer>("CarCustomer", [](FieldList<CarCustomer>& f) {
        f.AddEnum("state", &CarCustomer::state, CarStateNames());
        f.Add("splineFollower", &CarCustomer::splineFollower);
        f.Add("stack", &CarCustomer::stack);
        f.Add("wheels", &CarCustomer::wheels);
        f.Add("carBody", &CarCustomer::carBody);
        f.Add("shakeAmount", &CarCustomer::shakeAmount);
    });
    engine::RegisterComponent<Waiter>("Waiter", [](FieldList<Waiter>& f) {
        f.Add("stackUpgradeSizes", &Waiter::stackUpgradeSizes);
        f.Add("upgradeSpeeds", &Waiter::upgradeSpeeds);
        f.AddEnum("targetType", &Waiter::targetType, TargetTypeNames());
    });
}
