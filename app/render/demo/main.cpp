// render-demo: opens the 540x960 window on the demo scene; --screenshot FILE saves one frame and exits.
#include "app/render/DemoScene.h"
#include "app/render/FontLocator.h"
#include "app/render/Renderer.h"
#include "app/render/Screenshot.h"
#include "app/render/Window.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Draws one draw list in one of three ways: a single frame saved to a file, a timed run of frames,
// or an interactive loop that ends on quit or Escape. Arguments are parsed into an Options; the
// window is then opened before the renderer, because opening it makes the GL context current. The
// list is built once and the same list is drawn for every frame. A screenshot request wins over a
// benchmark when both are given. The exit status is 0 for success, 1 when the window, renderer or
// screenshot fails, and 2 for a bad command line.
struct Options {
    std::string screenshot;
    int benchFrames = 0;
    int instances = 0;
    int msaa = 0;
    bool ad = false;
    bool pictures = false;
    bool styles = false;
};

// Takes whole decimal numbers from 0 to 1000000 and leaves `out` untouched otherwise. "12x" is
// refused because parsing stops at the x. The range check comes before the cast, so nothing is
// lost in narrowing to int, and strtol's saturated overflow value is refused too.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// A flag that needs a value but stands last fails its hasValue test and drops to the final else,
// so a trailing "--msaa" is a usage error. When a flag is repeated, the last value stays.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (arg == "--bench-frames" && hasValue) {
            if (!ParseInt(argv[++i], o.benchFrames)) return false;
        } else if (arg == "--instances" && hasValue) {
            if (!ParseInt(argv[++i], o.instances)) return false;
        } else if (arg == "--msaa" && hasValue) {
            if (!ParseInt(argv[++i], o.msaa)) return false;
        } else if (arg == "--ad") {
            o.ad = true;
        } else if (arg == "--pictures") {
            o.pictures = true;
        } else if (arg == "--styles") {
            o.styles = true;
        } else {
            return false;
        }
    }
    return true;
}

// An item picture rendered into a texture and a sprite made from pixels, shown side by side.
void AddPictures(render::Renderer& renderer, render::DrawList& list) {
    render::DrawList item;
    const engine::Vector3 eye{0, 1.6f, -2.6f};
    // TRS places the camera at `eye`, turned towards the origin (the direction -eye); the inverse
    // turns that placement into a world-to-camera matrix.
    item.camera.view =
        engine::Matrix4x4::TRS(eye, engine::Quaternion::LookRotation(-eye), engine::Vector3::one()).inverse();
    item.camera.projection = engine::Matrix4x4::Perspective(40, 1, 0.1f, 20);
    // A transparent background lets the backing rect drawn under the picture show around the item.
    item.camera.clearColor = engine::Color::clear();
    item.meshes.push_back({render::PrimitiveKind::Cylinder,
                           engine::Matrix4x4::TRS({0, -0.2f, 0}, {}, {1, 0.15f, 1}), {0.9f, 0.6f, 0.3f, 1}});
    item.meshes.push_back({render::PrimitiveKind::Sphere, engine::Matrix4x4::TRS({0, 0.2f, 0}, {}, {0.8f, 0.5f, 0.8f}),
                           {0.95f, 0.3f, 0.25f, 1}});
    item.ui.push_back(render::UiText{"菜", {0, 0, 48, 48}, 32, engine::Color::white()});
    // Drawn offscreen here, once; later frames only refer to the texture by its id. The square
    // size matches the projection's aspect of 1.
    const render::TextureId picture = renderer.RenderToTexture(item, 128, 128);

    std::vector<std::uint8_t> checker(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Rows follow one another at four bytes a pixel: x=3, y=2 starts at byte (2*16+3)*4 =
            // 140.
            std::uint8_t* p = &checker[(y * 16 + x) * 4];
            // Squares of 4x4 pixels: (0,0) is dark, (4,0) is light, (4,4) is dark again.
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            // Blue differs between the first and last eight rows and alpha between the left and
            // right halves, so a flipped image or missing blending is visible.
            p[0] = dark ? 40 : 230, p[1] = dark ? 40 : 230, p[2] = y < 8 ? 255 : 40, p[3] = x < 8 ? 255 : 128;
        }
    const render::TextureId sprite = renderer.CreateTexture(16, 16, checker.data());
    list.ui.push_back(render::UiImage{{40, 560, 128, 128}, {0.2f, 0.2f, 0.25f, 0.5f}});
    list.ui.push_back(render::UiImage{{40, 560, 128, 128}, engine::Color::white(), picture});
    list.ui.push_back(render::UiImage{{190, 560, 128, 128}, engine::Color::white(), sprite});
    list.ui.push_back(render::UiImage{{340, 560, 128, 128}, engine::Color::white(), sprite, {0, 0, 1, 1},
                                      render::FillMethod::Radial360, 0.3f, true});
}

// The window is declared before the renderer, so on return the renderer is destroyed first, while
// the GL context still exists.
int Run(const Options& options) {
    const bool offline = !options.screenshot.empty() || options.benchFrames > 0;
    render::WindowOptions windowOptions;
    windowOptions.title = "render-demo";
    windowOptions.width = render::DemoScene::Width;
    windowOptions.height = render::DemoScene::Height;
    // Waiting for the display would cap the benchmark at its refresh rate.
    windowOptions.vsync = !offline;
    windowOptions.msaaSamples = options.msaa;
    auto window = render::Window::Open(windowOptions);
    if (!window) return 1;
    auto renderer = render::Renderer::Create(render::LocateFonts());
    if (!renderer) return 1;

    // The styles scene replaces the demo scene, so --instances and --ad have no effect with it.
    render::DrawList list =
        options.styles ? render::StyleScene::Build() : render::DemoScene::Build(options.instances, options.ad);
    if (options.pictures) AddPictures(*renderer, list);
    render::RenderTarget target;
    window->DrawableSize(target.width, target.height);
    // Framebuffer pixels per window pixel: a 1080-pixel framebuffer behind a 540-pixel window
    // gives 2.
    target.uiScale = static_cast<float>(target.width) / static_cast<float>(window->width());

    if (!options.screenshot.empty()) {
        renderer->Render(list, target);
        // Saved without a Swap in between, since a back buffer's contents are undefined after
        // swapping.
        const bool ok = render::SaveScreenshot(options.screenshot, target.width, target.height);
        std::printf("draw calls: %d\n", renderer->lastFrameStats().total());
        return ok ? 0 : 1;
    }
    if (options.benchFrames > 0) {
        renderer->Render(list, target);  // warm-up: shader compilation and first glyphs
        window->Swap();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < options.benchFrames; ++i) {
            renderer->Render(list, target);
            window->Swap();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // 120 frames in 1.5 seconds print as 12.50 ms/frame and 80.0 fps. Linux gives ru_maxrss in
        // kilobytes, hence the division by 1024.
        std::printf("%d instances, %d frames: %.2f ms/frame, %.1f fps, draw calls %d, peak RSS %ld MB\n",
                    renderer->lastFrameStats().instances, options.benchFrames, seconds * 1000.0 / options.benchFrames,
                    options.benchFrames / seconds, renderer->lastFrameStats().total(), usage.ru_maxrss / 1024);
        return 0;
    }
    for (bool running = true; running;) {
        SDL_Event event;
        // Empties the queue before drawing; after a quit event one more frame is drawn before the
        // loop ends.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
                running = false;
        }
        window->DrawableSize(target.width, target.height);
        renderer->Render(list, target);
        window->Swap();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: render-demo [--screenshot FILE] [--bench-frames N] [--instances N] [--msaa N] [--ad] [--pictures] [--styles]\n");
        return 2;
    }
    const int status = Run(options);
    SDL_Quit();  // after the window and renderer are gone; also ends SDL's D-Bus connection
    return status;
}
