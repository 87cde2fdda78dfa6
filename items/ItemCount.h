// One counter of the carried-items panel: a number and the item's picture.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
class SceneObject;
}  // namespace engine

class ItemCount : public engine::Component {
public:
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Image> img;

    void SetCount(int count);
    // Shows the icon of go's StackItem; an object without one leaves the picture as it is.
    void SetUI3DRendererGO(engine::SceneObject* go);
};
