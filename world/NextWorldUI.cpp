// The travel button is interactable only once every restaurant of the island is done.
#include "world/NextWorldUI.h"

#include "engine/ui/Button.h"
#include "ui/TextLabel.h"

void NextWorldUI::SetTitleText(const std::string& text) {
    if (TextLabel* label = titleText.Get()) label->SetText(text);
}

void NextWorldUI::SetDescText(const std::string& text) {
    if (TextLabel* label = descText.Get()) label->SetText(text);
}

void NextWorldUI::SetWorldCompleted() {
    if (engine::Button* b = mainButton.Get()) b->interactable = true;
}

void NextWorldUI::SetWorldNotCompleted() {
    if (engine::Button* b = mainButton.Get()) b->interactable = false;
}
