// A label showing a stack's fill ("3/5"), or "无限" during an infinite-stack period.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class Stack;

class StackCount : public engine::Component {
public:
    engine::Handle<engine::Text> countText;
    engine::Handle<Stack> stack;

    void OnUpdate() override;
};
