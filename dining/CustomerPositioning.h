// Seat layouts: where the index-th of a group of customers sits around a table.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CustomerPositioning : public engine::Component {
public:
    // Seats are on the floor (height 0).
    virtual engine::Vector3 GetCustomerPosition(int index, int customerCount) = 0;
};

// Guests in a row behind a bar counter.
class CustomerPositioningBarTable : public CustomerPositioning {
public:
    float distBehindBar = 1;
    float spacing = 0.5f;

    engine::Vector3 GetCustomerPosition(int index, int customerCount) override;
};

// Guests on a circle around a round table.
class CustomerPositioningRoundTable : public CustomerPositioning {
public:
    float radius = 1;

    engine::Vector3 GetCustomerPosition(int index, int customerCount) override;
};
