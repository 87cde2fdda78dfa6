// A text label's content, held until the engine's text widget takes its place.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TextLabel : public engine::Component {
public:
    std::string text;
    void SetText(std::string value) { text = std::move(value); }
};
