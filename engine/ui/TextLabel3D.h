// A text label placed in the world (floating tips, name tags); the front-end draws it facing the camera.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Font.h"

namespace engine {

class TextLabel3D : public Component {
public:
    std::string text;  // UTF-8; '\n' starts a line
    float fontSize = 0.5f;  // em height in world units, before the transform's scale
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Otherwise the text lies in the transform's xy plane, reading along +x.
    bool faceCamera = true;
    std::shared_ptr<const Font> font;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
