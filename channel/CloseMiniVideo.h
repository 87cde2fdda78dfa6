// Keeps the mini-video closed where it must not appear, also against a late open right after the scene starts.
#pragma once

#include "engine/core/Component.h"

class CloseMiniVideo : public engine::Component {
public:
    void OnStart() override;

private:
    engine::Routine CloseAgain();
};
