// A tab bar: one option is highlighted (its text coloured, the focus moved under it), the others plain.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class NavBar : public engine::Component {
public:
    std::vector<engine::Handle<engine::Button>> options;
    engine::Handle<engine::SceneObject> focus;
    int currentOption = 0;
    engine::Color selectedColor = engine::Color::white();
    engine::Color unselectedColor = engine::Color::white();

    void SelectOption(int option);
    void UnselectOption(int option);

private:
    bool Inside(int option) const { return option >= 0 && option < static_cast<int>(options.size()); }
    void ColourText(int option, engine::Color c);
};
