// A raw image shows a texture as it is, e.g. a render texture a preview camera draws into.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/view/Texture.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
