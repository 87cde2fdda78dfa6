// A debug-menu row for the level number: its label and two buttons.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LevelCheatHandler : public engine::Component {
public:
    engine::Handle<engine::Text> LevelText;

    void Next();
    void Previous();
    void Refresh();

    void OnEnable() override;
};
