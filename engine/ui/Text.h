// A UI text: a UTF-8 string (Chinese and emoji included) drawn in its rect with a size, colour and alignment.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Font.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // em size in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // break lines to the rect's width (between words, or between any two CJK characters)
    std::shared_ptr<const Font> font;  // null: the default CJK font

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
