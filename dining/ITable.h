// A payer that takes orders and is paid through coins: tables and the drive-through window.
#pragma once

#include <map>

class Food;
namespace engine {
class SceneObject;
}

class ITable {
public:
    virtual ~ITable() = default;
    // Remaining count per ordered dish; the payer's own map.
    virtual std::map<Food*, int>& GetOrders() = 0;
    virtual void UpdateUI() = 0;
    // One coin this payer paid out has been picked up.
    virtual void ReportCoinCollected() = 0;
    virtual engine::SceneObject* GetGameObject() = 0;
};
