// An SDL2 window with an OpenGL ES 3.0 context made current on the calling thread.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace render {

struct WindowOptions {
    std::string title = "Restaurant";
    int width = 540, height = 960;  // window pixels
    bool vsync = true;
    int msaaSamples = 0;  // 0 for none; software GL pays for every sample
    bool hidden = false;  // for screenshots and tests
    bool resizable = false;
};

class Window {
public:
    // Null, with SDL's reason logged, when no display or no GL ES 3 context is available.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    int width() const;  // window pixels, the unit of UI commands and pointer input
    int height() const;
    void DrawableSize(int& width, int& height) const;  // framebuffer pixels
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace render
