// A sprite: part of a texture, or, where no art exists, a coloured shape with an emoji or glyph drawn on it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/view/Texture.h"

namespace engine {

// Ring: the circle's outer band only (the joystick's ring); None: nothing but the glyph.
enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ring, None };

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;  // null: drawn from shape, colour and glyph
    Rect uv{0, 0, 1, 1};               // sub-rect of the texture in 0..1, v = 0 at its top row (as images are stored)
    Vector2 size{100, 100};            // native size in pixels (Image::SetNativeSize)
    // Used when there is no texture.
    SpriteShape shape = SpriteShape::Rectangle;
    Color color = Color::white();  // multiplied by the image colour
    std::string glyph;             // UTF-8 of one emoji or character drawn centred on the shape, may be empty
    Color glyphColor = Color::white();
};

}  // namespace engine
