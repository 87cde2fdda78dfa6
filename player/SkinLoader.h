// Swaps the body of a live character; until bodies load from resources it keeps the one it has.
#pragma once

#include "engine/core/Component.h"
#include "player/Skin.h"

class SkinLoader : public engine::Component {
public:
    engine::Handle<Skin> skin;

    void LoadSkin(int) {}
};
