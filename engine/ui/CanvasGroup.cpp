// Canvas group alpha and the combined state of the groups above an element.
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Folds the enabled groups from an object up to the root into one state, multiplying alphas and
// and-ing flags, so 0.5 inside 0.5 shows at 0.25.
void CanvasGroup::SetAlpha(float a) {
    if (std::isfinite(a)) alpha_ = Mathf::Clamp01(a);
}

CanvasGroup::State CanvasGroup::Effective(const SceneObject& obj) {
    State s;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->sceneObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha_;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Tested after this group's own values are folded in, so it still counts itself.
            if (g->ignoreParentGroups) return s;
        }
    }
    return s;
}

}  // namespace engine
