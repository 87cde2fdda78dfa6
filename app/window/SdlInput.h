// SDL events to the engine's input: the mouse as the finger, keys by lower-case name, y flipped to screen points.
#pragma once

#include <set>
#include <string>

#include <SDL2/SDL.h>

#include "engine/ui/Input.h"

namespace app {

// Key names as Input reads them: SDL's name in lower case ("w", "up", "escape", "space", "left shift").
std::string KeyName(SDL_Keycode key);

class SdlInput {
public:
    // Feeds one event to `input`; `windowHeight` (window pixels) flips y. Touch screens arrive as SDL's
    // synthesized mouse events, so fingers and the mouse share one path. Key repeats are dropped.
    void Handle(const SDL_Event& event, int windowHeight, engine::EventInput& input);
    // Lifts the touch and every held key, e.g. when the window loses focus and would never see the releases.
    void ReleaseAll(engine::EventInput& input);

private:
    std::set<std::string> held_;
};

}  // namespace app
