// A label that shows the player's gems every frame.
#pragma once

#include "engine/core/Component.h"

class TextLabel;

class GemCount : public engine::Component {
public:
    engine::Handle<TextLabel> gemText;

    void OnStart() override;
    void OnUpdate() override;
};
