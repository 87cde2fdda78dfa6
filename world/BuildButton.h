// One variant button of the build popup: the option it shows and the picture key of that option.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class RawImage;
}
class ShopUI3DRenderer;

class BuildButton : public engine::Component {
public:
    engine::Handle<engine::RawImage> rawImage;
    engine::Handle<ShopUI3DRenderer> ui3DRenderer;
    // The option shown on the button.
    engine::Handle<engine::SceneObject> rendGO;
    // The picture's cache key: the site's object name followed by the option's.
    std::string renderKey;
};
