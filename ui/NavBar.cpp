// Selecting and unselecting tab-bar options.
#include "ui/NavBar.h"

#include "engine/ui/Text.h"

// Recolours option labels and moves the shared focus object to the chosen option, with
// currentOption remembering which one to unselect next.
void NavBar::ColourText(int option, engine::Color c) {
    if (auto* button = options[static_cast<size_t>(option)].Get())
        if (auto* text = button->sceneObject().GetComponentInChildren<engine::Text>(true)) text->color = c;
}

void NavBar::SelectOption(int option) {
    if (!Inside(option)) return;
    // Unselecting comes first, so choosing the current option again still ends in the selected
    // colour.
    UnselectOption(currentOption);
    ColourText(option, selectedColor);
    auto* button = options[static_cast<size_t>(option)].Get();
    if (auto* f = focus.Get(); f && button) {
        engine::Transform& target = button->transform();
        f->transform().SetParent(&target, true);
        // Only x follows the option; the focus keeps its own height.
        f->transform().SetPosition({target.position().x, f->transform().position().y, 0});
    }
    currentOption = option;
}

void NavBar::UnselectOption(int option) {
    if (Inside(option)) ColourText(option, unselectedColor);
}
