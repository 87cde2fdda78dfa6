// Straight-up slots by item height.
#include "items/SingleStack.h"

// Adds up the heights of the first n live items: with heights 0.5 and 0.3 below it, index 2 sits
// at 0.8.
engine::Vector3 SingleStack::GetPos(int n) const {
    float y = 0;
    int index = 0;
    for (const auto& h : stackItems) {
        if (index >= n) break;
        if (StackItem* item = h.Get()) {
            y += item->height;
            ++index;
        }
    }
    return {0, y, 0};
}
