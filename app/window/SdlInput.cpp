// Event translation for the window.
#include "app/window/SdlInput.h"

#include <cctype>

namespace app {

// Turns SDL mouse and keyboard events into calls on the engine's input. Handle flips y, forwards
// the left button as the pointer and names keys through KeyName. It records each key in held_ on
// press and removes it on release, so ReleaseAll can send the key-ups that are still owed.
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void SdlInput::Handle(const SDL_Event& event, int windowHeight, engine::EventInput& input) {
    // Subtracting from the height moves the origin to the bottom: in a 960 high window, y 100
    // becomes 860.
    const float h = static_cast<float>(windowHeight);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.PointerDown({static_cast<float>(event.button.x), h - static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.PointerUp({static_cast<float>(event.button.x), h - static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            input.PointerMove({static_cast<float>(event.motion.x), h - static_cast<float>(event.motion.y)});
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                const std::string name = KeyName(event.key.keysym.sym);
                held_.insert(name);
                input.KeyDown(name);
            }
            break;
        case SDL_KEYUP: {
            const std::string name = KeyName(event.key.keysym.sym);
            held_.erase(name);
            input.KeyUp(name);
            break;
        }
        default: break;
    }
}

// Clearing held_ at the end keeps a second call from releasing the same keys again.
void SdlInput::ReleaseAll(engine::EventInput& input) {
    if (input.pressed()) input.PointerUp();
    for (const std::string& k : held_) input.KeyUp(k);
    held_.clear();
}

}  // namespace app
