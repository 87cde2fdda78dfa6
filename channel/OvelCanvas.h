// The channel overlay's static face: banner and mini-video requests from the rest of the game.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class OvelCanvas : public engine::Component {
public:
    static inline bool IsShowingMiniVideo = false;

    static void ShowBanner();
    // The mini-video is placed by the persistent overlay; with no overlay there is nowhere to place it.
    static void ShowMiniVideo(engine::Transform* target);
    static void HideMiniVideo();
};
