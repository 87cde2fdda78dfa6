// A text label of the game's own: keeps the last text set and shows it on the engine text widget of its object
// (a screen-space Text or a world-space TextLabel3D), whichever the object carries.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"

class TextLabel : public engine::Component {
public:
    std::string text;
    void SetText(std::string value) {
        text = std::move(value);
        if (auto* t = GetComponent<engine::Text>()) t->SetText(text);
        if (auto* t3 = GetComponent<engine::TextLabel3D>()) t3->SetText(text);
    }
};
