// Swaps the body of a live character for a skin from the skin manager, in the old body's pose and place.
#pragma once

#include "engine/core/Component.h"
#include "player/Skin.h"

class SkinLoader : public engine::Component {
public:
    engine::Handle<Skin> skin;

    // Without a skin manager, or when skin `skinIndex` cannot be spawned, the current body stays (logged).
    void LoadSkin(int skinIndex);

    void OnStart() override;

private:
    // A body that just arrived: still, discrete and held by its animation.
    static void Settle(Skin& s);
};
