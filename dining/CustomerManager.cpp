// Seating the crowd: group sizes, the first-table override, refills and the VIP's visits.
#include "dining/CustomerManager.h"

#include "dining/Customer.h"
#include "dining/Table.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "flags/ABTestManager.h"
#include "flow/Level.h"

using engine::Vector3;

void CustomerManager::OnCreate() { Instance = this; }

void CustomerManager::OnDestroy() {
    // Instance is cleared just when it still points here, so a manager created before this one is
    // destroyed keeps its registration.
    if (Instance.Get() == this) Instance = nullptr;
}

float CustomerManager::Now() const { return static_cast<float>(world().time().time); }

void CustomerManager::OnStart() {
    Level* level = Level::CurrentLevel.Get();
    if (level && level->customerSpawnPos) customerSpawnPos = level->customerSpawnPos->transform().position();
    // The spawn position has to be read from the level before these calls, because SpawnFrom
    // scatters guests around customerSpawnPos. These three already count in numCustomersSpawned.
    for (int i = 0; i < 3; ++i) SpawnNew();
    if (level) {
        tables = level->tables;
        vipTable = level->vipTable;
    }
    nextVIPTime = Now() + engine::Random::Range(15.0f, 16.0f);
}

Customer* CustomerManager::SpawnFrom(const std::vector<engine::TemplateRef>& prefabs, const char* listName) {
    if (prefabs.empty()) {
        engine::Log::Error(std::string("CustomerManager: ") + listName + " is empty; no guest spawned");
        return nullptr;
    }
    const engine::TemplateRef& ref =
        prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
    engine::SceneObject* original = ref.Load(world());
    if (!original) {
        engine::Log::Error("CustomerManager: no guest template \"" + ref.path + "\"");
        return nullptr;
    }
    const float x = engine::Random::Range(-3.0f, 3.0f);
    const float z = engine::Random::Range(-3.0f, 3.0f);
    engine::SceneObject* copy =
        world().Spawn(*original, customerSpawnPos + Vector3{x, 0, z}, engine::Quaternion::identity());
    auto* customer = copy->GetComponent<Customer>();
    if (!customer) {
        engine::Log::Error("CustomerManager: guest template \"" + ref.path + "\" has no Customer");
        // The copy is already in the world at this point, so it is destroyed rather than left
        // standing as a guest nobody manages.
        world().Destroy(copy);
        return nullptr;
    }
    customer->LookAt(mainPlayer.Get());
    return customer;
}

void CustomerManager::SpawnNew() {
    Customer* c = SpawnFrom(customerPrefabs, "customerPrefabs");
    if (!c) return;
    customers.emplace_back(c);
    ++numCustomersSpawned;
}

void CustomerManager::SpawnVIP() {
    if (Customer* c = SpawnFrom(vipCustomerPrefabs, "vipCustomerPrefabs")) vipCustomer = c;
}

// Asking has a side effect: the first call clears isFirstCustomer, whether or not the override
// applied, so call it once per group.
int CustomerManager::GetNumCustomers() {
    Level* level = Level::CurrentLevel.Get();
    const int n = level ? level->GetNumActiveTables() : 0;
    const int waiting = static_cast<int>(customers.size());
    if (level && n == 1 && isFirstCustomer && level->overrideFirstTable) {
        isFirstCustomer = false;
        return std::min(waiting, level->firstTableNumCustomer);
    }
    isFirstCustomer = false;
    int upper = 4;
    if (level && !level->maxCustomerPerTableList.empty()) {
        const auto& list = level->maxCustomerPerTableList;
        // Range excludes its upper bound for integers, hence the + 1. With the list {2, 3, 4} and
        // two active tables, index 1 gives upper = 4 and a draw of 1 to 3. More tables than
        // entries use the last entry, and no active table uses the first.
        upper = list[static_cast<size_t>(engine::Mathf::Clamp(n - 1, 0, static_cast<int>(list.size()) - 1))] + 1;
    }
    return std::min(engine::Random::Range(1, upper), waiting);
}

void CustomerManager::SetNextVIPTime(float minTime, float maxTime) {
    nextVIPTime = Now() + engine::Random::Range(minTime, maxTime);
}

void CustomerManager::SetupForDay(int numCustomers) {
    fixedNumCustomers = true;
    numCustomersToSpawn = numCustomers;
}

void CustomerManager::OnUpdate() {
    // Guests destroyed while waiting (a scene tool, a cheat) are no longer in the crowd.
    std::erase_if(customers, [](const engine::Handle<Customer>& h) { return !h; });
    for (const auto& h : tables) {
        Table* table = h.Get();
        if (!table || !table->sceneObject().activeInHierarchy() || !table->IsOpen() || customers.empty()) continue;
        const int k = GetNumCustomers();
        std::vector<Customer*> group;
        for (int i = 0; i < k && i < static_cast<int>(customers.size()); ++i)
            group.push_back(customers[static_cast<size_t>(i)].Get());
        // The group leaves the crowd before the table takes it, so the next free table in this
        // loop cannot be given the same guests.
        customers.erase(customers.begin(), customers.begin() + static_cast<std::ptrdiff_t>(group.size()));
        table->AddCustomers(group);
        // Refill happens when at most one guest is left. From four waiting, a group of two leaves
        // two and spawns nobody, while a group of three leaves one and does.
        if (customers.size() > 1) continue;
        // The bound is drawn again at each test. Passes 0 and 1 always succeed, and pass 2
        // succeeds on a draw of 3, so two or three guests are tried.
        for (int i = 0; i < engine::Random::Range(2, 4); ++i)
            if (!fixedNumCustomers || numCustomersSpawned < numCustomersToSpawn) SpawnNew();
    }

    Table* vip = vipTable.Get();
    if (!ABTestManager::TestingVIP || !vip || !vip->sceneObject().activeInHierarchy() || Now() <= nextVIPTime) return;
    Customer* guest = vipCustomer.Get();
    if (!guest && vip->IsOpen()) {
        SpawnVIP();
        if (Customer* spawned = vipCustomer.Get()) vip->AddCustomer(spawned);
    } else if (guest && guest->state == Customer::State::Leaving) {
        // Moving the time ahead makes the check above return early on the following frames, so the
        // wait is drawn once and not every frame. A guest seen leaving at 100 gives a next visit
        // no sooner than 115.
        nextVIPTime = Now() + engine::Random::Range(15.0f, 16.0f);
    }
}
