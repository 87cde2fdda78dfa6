// Pictures of 3D items for interface slots, cached by key for the whole process.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

class UI3DRenderer : public engine::Component {
public:
    // Empties the picture cache; a level's set-up and finish call it so pictures never outlive their level.
    static void Clear();
    static int CachedPictures() { return static_cast<int>(textureCache_.size()); }

private:
    static inline std::map<std::string, int> textureCache_;
};
