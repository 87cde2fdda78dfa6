// A label that shows the player's star balance every frame.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class StarCount : public engine::Component {
public:
    engine::Handle<engine::Text> starText;

    void OnStart() override;
    void OnUpdate() override;
};
