// A toggle: a click flips isOn; its graphic (the check mark) is shown only while on.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override { SetIsOn(!isOn_); }
    void OnEnable() override { ShowGraphic(); }

private:
    friend void RegisterUiTypes();
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
