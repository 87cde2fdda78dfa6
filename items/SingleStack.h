// A stack that piles items of different heights straight up.
#pragma once

#include "items/Stack.h"

class SingleStack : public Stack {
public:
    // At the summed heights of the items below index n.
    engine::Vector3 GetPos(int n) const override;
};
