// A debug-menu row for the gems: its label and two buttons.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class GemCheatHandler : public engine::Component {
public:
    engine::Handle<engine::Text> CoinText;

    void Plus();
    void Minus();
    void Refresh();

    void OnEnable() override;
};
