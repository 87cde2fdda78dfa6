// The skin browser's panel: slides up over the game when the browser is spawned, slides down and takes the whole
// browser (rings and figures) with it when closed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SkinsContainer : public engine::Component {
public:
    static constexpr float HiddenY = -1800;

    // Carries a RectTransform to slide and a CanvasGroup that takes no touches while it moves.
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<engine::SceneObject> skinsRingContainer;
    bool shownOnce = false;

    void ShowSkins();
    // Once: a second call while sliding out does nothing; a panel that never showed goes at once.
    void HideSkins();

    void OnStart() override;
    void OnDestroy() override;

private:
    bool hiding_ = false;
};
