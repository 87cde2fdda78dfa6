// The face that cookers and drink machines show to waiters: what is ready, what is made, where to stand.
#pragma once

#include "engine/core/Math.h"

class Food;

class WaiterPickup {
public:
    virtual ~WaiterPickup() = default;
    virtual int GetReadyItemsCount() const = 0;
    virtual Food* GetFood() const = 0;
    // The station's scene object is active in the hierarchy.
    virtual bool IsActive() const = 0;
    // Everything held or in the making.
    virtual int GetTotalItemsCount() const = 0;
    // The station's child "WaiterTarget"; the station's own position when it has none.
    virtual engine::Vector3 GetWaiterTarget() const = 0;
};
