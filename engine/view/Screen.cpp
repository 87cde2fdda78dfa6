// The process-wide screen size.
#include "engine/view/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::Screen {

namespace {
// Starting from the defaults gives cameras a usable size before SetSize is first called.
int g_width = DefaultWidth;
int g_height = DefaultHeight;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
Vector2 size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }

void SetSize(int w, int h) {
    // Both values are checked before either is stored, so 800 x 0 leaves the old pair whole and
    // Camera::aspect keeps a non-zero divisor.
    if (w < 1 || h < 1) {
        Log::Error("Screen::SetSize: " + std::to_string(w) + " x " + std::to_string(h) + " is not a screen size");
        return;
    }
    g_width = w;
    g_height = h;
}

void Reset() {
    g_width = DefaultWidth;
    g_height = DefaultHeight;
}

}  // namespace engine::Screen
