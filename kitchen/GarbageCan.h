// The trash can: items thrown into it fly in and vanish.
#pragma once

#include "engine/core/Component.h"

class StackItem;

class GarbageCan : public engine::Component {
public:
    // Takes an item that no stack holds any more and destroys it once it has flown into the can.
    void Dump(StackItem& stackItem);
};
