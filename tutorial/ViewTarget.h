// The camera helper that shows a target for a while and then returns to the cook; for now only the call the VIP
// table makes.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class ViewTarget : public engine::Component {
public:
    void View(engine::Transform* /*target*/, float /*viewTime*/) {}
};
