// Keeps the crowd at the entrance topped up, sends groups to free tables and now and then seats a VIP guest.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Table;
class Customer;

class CustomerManager : public engine::Component {
public:
    static inline engine::Handle<CustomerManager> Instance;

    std::vector<engine::Handle<Table>> tables;
    engine::Handle<Table> vipTable;
    // The waiting crowd, in arrival order.
    std::vector<engine::Handle<Customer>> customers;
    engine::Handle<Customer> vipCustomer;
    std::vector<engine::TemplateRef> customerPrefabs;
    std::vector<engine::TemplateRef> vipCustomerPrefabs;
    engine::TransformRef mainPlayer;
    engine::Vector3 customerSpawnPos{};
    // A day limits the number of ordinary guests.
    bool fixedNumCustomers = false;
    int numCustomersToSpawn = 0;
    int numCustomersSpawned = 0;
    bool isFirstCustomer = true;
    // Game time.
    float nextVIPTime = 0;

    void SpawnNew();
    void SpawnVIP();
    int GetNumCustomers();
    void SetNextVIPTime(float minTime, float maxTime);
    void SetupForDay(int numCustomers);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // A guest from one of the templates at a random spot of the crowd; none (logged) without a usable template.
    Customer* SpawnFrom(const std::vector<engine::TemplateRef>& prefabs, const char* listName);
    float Now() const;
};
