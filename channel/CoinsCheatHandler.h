// A debug-menu row for the coin wallet: its label and two buttons.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class CoinsCheatHandler : public engine::Component {
public:
    engine::Handle<engine::Text> CoinText;

    void Plus();
    void Minus();
    void Refresh();

    void OnEnable() override;
};
