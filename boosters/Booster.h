// The base of every booster pad: its identity and texts, the effect hook, and opening the offer when the cook steps on.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class RenderTexture;
}

class Booster : public engine::Component {
public:
    // What the offer panel scales while it is open and shrinks away when the booster is taken.
    engine::Handle<engine::SceneObject> visualGO;
    // Key of the in-use list, the free first use, the video placement and analytics.
    std::string boosterName;
    std::string boosterCNName;
    std::string description;
    // Taken pads of this kind are deactivated, to come back when their effect ends.
    bool isPermanent = false;

    virtual void GiveBooster() {}
    // A picture for the offer panel; none by default.
    virtual std::shared_ptr<engine::RenderTexture> GetRT() { return nullptr; }

    // The visual's authored scale, read when the pad is created; a permanent pad is put back to it when taken.
    engine::Vector3 visualRestScale{1, 1, 1};

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
