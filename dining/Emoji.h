// A small floating face above a paying guest: pops in, rises, fades and removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
}

class Emoji : public engine::Component {
public:
    engine::Handle<engine::Image> emojiImage;
    float duration = 2;
    engine::Handle<engine::SceneObject> canvas;

    Emoji();

    void FadeOut();
    void DestroySelf();

    void OnStart() override;
};
