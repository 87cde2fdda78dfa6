// The VIP table: a big order, no tip, one coin card worth the whole bill (offering the rewarded multiplier), and
// four stars for the guest.
#pragma once

#include "dining/Table.h"

class TableVIP : public Table {
public:
    engine::TemplateRef coinCardPrefab;

    int GetNumOrders() override;
    void AddCustomer(Customer* customer) override;
    void AddCustomers(const std::vector<Customer*>& list) override;
    void Pay() override;
    void ReportCoinCollected() override;
    void ReportCustomerAtTable() override;

    void OnCreate() override;
};
