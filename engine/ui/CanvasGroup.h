// A canvas group fades, disables or lets input through a whole UI subtree.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    bool interactable = true;
    // False lets the hit test pass through every graphic below (they can still be seen).
    bool blocksRaycasts = true;
    // Groups further up stop counting for this subtree.
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1; not a number is ignored

    // The combined effect of the enabled groups on `obj` and its ancestors (up to one that ignores its parents).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Effective(const SceneObject& obj);

private:
    friend void RegisterUiTypes();
    float alpha_ = 1;
};

}  // namespace engine
