// The panel that announces the day at the start of a day-mode restaurant, then fades away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

class DayStartUI : public engine::Component {
public:
    // Carries a canvas group.
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<engine::Text> dayText;

    DayStartUI();
    DayStartUI(const DayStartUI& o);

    void Show(int dayNum);
    void Hide();

    void OnCreate() override;
};
