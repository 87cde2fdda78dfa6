// The button that opens the skin browser.
#pragma once

#include "engine/core/Component.h"

class OpenSkinsButton : public engine::Component {
public:
    void Show();
};
