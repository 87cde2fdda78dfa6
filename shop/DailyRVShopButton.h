// Free gems for one rewarded video, available again DelayHours after the last use; a failed video makes it
// available at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}
class RVShopScriptable;
class TextLabel;

class DailyRVShopButton : public engine::Component {
public:
    static constexpr const char* Placement = "DailyRVButton";

    engine::Handle<RVShopScriptable> Data;
    engine::Handle<engine::Button> Button;
    // Shown while waiting / while locked / while available.
    engine::Handle<engine::SceneObject> TimerDock;
    engine::Handle<engine::SceneObject> LockedDock;
    engine::Handle<engine::SceneObject> RVDock;
    engine::Handle<TextLabel> AmountTExt;
    engine::Handle<TextLabel> TimerTExt;

    // Ignored while the offer is not available, so one tap asks for one video.
    void OnClick();
    void ONComplete(bool success);

    void OnStart() override;
    void OnUpdate() override;
};
