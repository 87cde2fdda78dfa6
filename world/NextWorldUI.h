// The next-world popup: where the boat goes, how many levels are done, and the travel button.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
}
class TextLabel;

class NextWorldUI : public engine::Component {
public:
    engine::Handle<TextLabel> titleText;
    engine::Handle<TextLabel> descText;
    engine::Handle<engine::Button> mainButton;

    void SetTitleText(const std::string& text);
    void SetDescText(const std::string& text);
    void SetWorldCompleted();
    void SetWorldNotCompleted();
};
