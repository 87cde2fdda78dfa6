// The base of every on-screen prompt: a world marker, a screen-edge arrow aimed at it, and the one slot that lets a
// single prompt show at a time.
#pragma once

#include <string>

#include "engine/content/FieldList.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class HelperBase : public engine::Component {
public:
    // The object of the prompt that is showing; the others stay hidden while it is held by someone else.
    static inline engine::Handle<engine::SceneObject> currActiveHelper;

    // Shared by every prompt; Setup() points it at the player's arrow.
    engine::Handle<engine::SceneObject> camArrow;
    engine::Handle<engine::SceneObject> visualRoot;
    engine::TransformRef indicator;
    bool shouldHelp = false;
    // Stored as 1 once the worker this prompt sells has been hired.
    std::string playerPrefKey = "waiterHelperHasUnlocked";
    bool wasShowingArrow = false;

    // Takes the shared arrow, hides the marker and the arrow, and empties the slot.
    virtual void Setup();
    // Hides the arrow while the target sits well inside the view; otherwise shows it turned toward the target.
    void UpdateCamArrow(engine::Vector3 target);

    bool HoldsSlot() const { return currActiveHelper.Get() == &sceneObject(); }
    // Viewport margin of the box inside which the target counts as seen.
    static float SafeMargin();

    // The content fields every prompt shares, for the registration of each concrete prompt.
    template <class T>
    static void AddFields(engine::FieldList<T>& f) {
        f.Add("camArrow", &HelperBase::camArrow);
        f.Add("visualRoot", &HelperBase::visualRoot);
        f.Add("indicator", &HelperBase::indicator);
        f.Add("shouldHelp", &HelperBase::shouldHelp);
        f.Add("playerPrefKey", &HelperBase::playerPrefKey);
        f.Add("wasShowingArrow", &HelperBase::wasShowingArrow);
    }
};
