// The window's frame: events, game step, sound, scene extraction, overlay, render, swap.
#include "app/window/WindowGame.h"

#include <chrono>
#include <filesystem>

#include "app/game/SceneRenderer.h"
#include "app/render/FontLocator.h"
#include "app/render/Screenshot.h"
#include "channel/CheatsManager.h"
#include "channel/PopupExitGame.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/view/AudioSystem.h"
#include "engine/view/Screen.h"
#include "engine/view/Texture.h"

namespace app {

// Turns SDL events into game input and game state into a picture, one pass at a time. Open builds
// the parts in dependency order and yields null at the first required one that fails. Each Tick
// drains events into the shared input, lets the bot act on it, then has Frame step the game and
// draw. Touches are tested against the overlay areas left by the previous Frame, so what the
// player saw is what gets hit. The destructor takes the parts down so that nothing outlives the
// renderer or window it draws with.
std::unique_ptr<WindowGame> WindowGame::Open(const WindowGameOptions& options, int argc, const char* const* argv,
                                             std::string& error) {
    std::unique_ptr<WindowGame> g(new WindowGame());
    g->options_ = options;
    g->contentDir_ = options.game.contentDir.empty() ? DefaultContentDir() : options.game.contentDir;
    render::WindowOptions wo;
    wo.title = "餐厅 Restaurant";
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = !options.offline;
    wo.hidden = options.hidden;
    wo.resizable = true;
    g->window_ = render::Window::Open(wo);
    if (!g->window_) {
        error = "cannot open a window (no display, or no OpenGL ES 3 context)";
        return nullptr;
    }
    g->renderer_ = render::Renderer::Create(render::LocateFonts());
    if (!g->renderer_) {
        error = "the renderer could not start (see the log)";
        return nullptr;
    }
    g->targets_ = std::make_unique<CameraTargets>(*g->renderer_);
    // Engine screen points are window pixels, so pointer events need no scaling, only the y flip.
    engine::Screen::SetSize(g->window_->width(), g->window_->height());
    // The recorder comes first: its clock must be the one the game starts with.
    if (!options.recordFile.empty()) {
        g->recorder_ = Recorder::Open(options.recordFile, options.game.seed, error);
        if (!g->recorder_) return nullptr;
    }
    g->game_ = GameApp::Create(options.game, argc, argv, error);
    if (!g->game_) return nullptr;
    auto input = std::make_shared<engine::ScriptedInput>();
    QueueInputScript(options.inputSteps, *input);
    g->input_ = input;
    // The recorder wraps the source the game reads, while window events and the bot keep writing
    // to the unwrapped input_.
    if (g->recorder_) engine::Input::SetSource(g->recorder_->Wrap(g->input_));
    else engine::Input::SetSource(g->input_);
    // A failed audio open is not an error: audio_ stays null and Frame skips the sound sync.
    if (!options.offline && !options.audioOnFirstTouch) g->audio_ = SdlAudio::Open();
    return g;
}

// Also runs on a half-built object when Open fails, hence the null check on the renderer. Textures
// must be destroyed while the renderer lives, and the window goes last because it carries the GL
// context. A zero id is a remembered load failure with nothing to destroy.
WindowGame::~WindowGame() {
    audio_.reset();
    game_.reset();
    recorder_.reset();
    targets_.reset();
    if (renderer_)
        for (const auto& [path, id] : textures_)
            if (id) renderer_->DestroyTexture(id);
    renderer_.reset();
    window_.reset();
}

void WindowGame::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (options_.offline) break;
                // Held touches are let go before the pause, since their release may happen outside
                // the window and never arrive here.
                sdlInput_.ReleaseAll(*input_);
                SetFocused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!options_.offline) SetFocused(true);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                engine::Screen::SetSize(window_->width(), window_->height());
                break;
            default: break;
        }
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        if (options_.audioOnFirstTouch && !options_.offline && !audioTried_) {
            // Set before opening, so a device that fails is not tried again on every touch. This
            // precedes the overlay test, so a tap on an ad starts the sound too.
            audioTried_ = true;
            audio_ = SdlAudio::Open();
        }
        const engine::Vector2 p{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        // Recorded before TouchOverlay acts on the tap. A touch on a modal panel that misses the
        // close button writes nothing unless a dialog is up.
        if (recorder_ && hits_.modal) {
            if (hits_.closeButton && hits_.closeButton->Contains(p)) recorder_->Overlay("close");
            if (hits_.dialog) recorder_->Overlay("dismiss");
        }
        if (TouchOverlay(game_->services(), hits_, p)) {
            overlayTouch_ = true;
            return;
        }
    }
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION;
    // The rest of a gesture begun on the overlay is swallowed up to the left button's release.
    // Otherwise the game would see a drag or release without its press.
    if (pointer && overlayTouch_) {
        if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) overlayTouch_ = false;
        return;
    }
    sdlInput_.Handle(event, window_->height(), *input_);
}

void WindowGame::SetFocused(bool focused) {
    // Repeated focus events stop here, so the recording holds real changes alone.
    if (focused == game_->focused()) return;
    if (recorder_) recorder_->Focus(focused);
    game_->SetFocused(focused);
}

bool WindowGame::PumpEvents() {
    bool open = true;
    SDL_Event event;
    // The queue is drained even after a quit event; the answer is given once it is empty.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        Handle(event);
    }
    return open;
}

render::TextureId WindowGame::Resolve(const engine::Texture& texture) {
    if (const auto* target = dynamic_cast<const engine::RenderTexture*>(&texture)) return targets_->Find(*target);
    if (texture.file.empty()) return 0;
    auto it = textures_.find(texture.file);
    if (it != textures_.end()) return it->second;
    // A failure is remembered too, so a missing picture costs one log line, not one per frame.
    const render::TextureId id = renderer_->LoadTexture((std::filesystem::path(contentDir_) / texture.file).string());
    textures_[texture.file] = id;
    return id;
}

bool WindowGame::Frame(float dt, const std::string& screenshotPath) {
    // Catches a size change that no event has reported yet, before the recorder and the game step
    // read the size.
    if (engine::Screen::width() != window_->width() || engine::Screen::height() != window_->height())
        engine::Screen::SetSize(window_->width(), window_->height());
    if (recorder_) recorder_->BeginStep(dt, engine::Screen::width(), engine::Screen::height());
    game_->Step(dt);
    if (audio_)
        if (auto* audio = game_->world().FindSystem<engine::AudioSystem>()) audio_->Sync(*audio);

    // Previews first, so the raw images showing them draw this frame's picture.
    targets_->Render(game_->world());

    SceneView view;
    view.width = window_->width();
    view.height = window_->height();
    view.textures = [this](const engine::Texture& t) { return Resolve(t); };
    if (const auto& haptics = game_->services().haptics) {
        // Shake amplitudes are reference pixels (1080 wide).
        const auto offset = haptics->CurrentOffset();
        // Both axes scale by width: in a 540-pixel window the factor is 0.5, so an offset of 10
        // moves the picture 5 pixels.
        const float scale = static_cast<float>(view.width) / 1080.0f;
        view.shake = {offset.x * scale, offset.y * scale};
    }
    ExtractScene(game_->world(), view, list_);
    // Appended after the scene so it draws on top; the returned areas serve the touches handled
    // before the next frame.
    hits_ = AddServiceOverlay(game_->services(), static_cast<float>(view.width), static_cast<float>(view.height),
                              list_, CheatsManager::RowsAdded());

    render::RenderTarget target;
    window_->DrawableSize(target.width, target.height);
    // The drawable can have more pixels than the window: 1080 across a 540-wide window gives 2.
    // The floor of 1 avoids dividing by zero.
    target.uiScale = static_cast<float>(target.width) / static_cast<float>(std::max(window_->width(), 1));
    renderer_->Render(list_, target);
    bool ok = true;
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (!screenshotPath.empty()) ok = render::SaveScreenshot(screenshotPath, target.width, target.height);
    window_->Swap();
    return ok;
}

std::vector<std::uint8_t> WindowGame::ReadRenderTexture(const engine::RenderTexture& texture) {
    const render::TextureId id = targets_->Find(texture);
    return id ? renderer_->ReadRenderTarget(id) : std::vector<std::uint8_t>{};
}

void WindowGame::LetBotAct(AutoplayBot& bot, float dt) { bot.Update(game_->world(), *input_, dt); }

bool WindowGame::Tick(AutoplayBot* bot, float seconds) {
    if (!PumpEvents()) return false;
    // The exit popup's confirmation ends the loop like closing the window: the game is then torn down in order,
    // so the store is closed with every write on disk.
    if (PopupExitGame::QuitRequested) return false;
    if (seconds > 0 && game_->world().time().unscaledTime >= seconds) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!lastTick_) lastTick_ = now;
    // A stall (a debugger, a swapped-out process, a hidden browser tab) must not become one huge step.
    const float dt = std::min(std::chrono::duration<float>(now - *lastTick_).count(), 0.25f);
    // Moves to now even when the step was capped, so a 3 s stall advances the game 0.25 s and the
    // rest is dropped, not caught up later.
    lastTick_ = now;
    // The first pass has no earlier time to measure from, so its step is 0 and it draws nothing.
    if (dt <= 0) return true;
    if (bot) bot->Update(game_->world(), *input_, dt);
    Frame(dt);
    return true;
}

int WindowGame::Run(AutoplayBot* bot, float seconds) {
    // The flag is static, so a confirmation left from an earlier run would end this one at once.
    // Clearing lastTick_ likewise keeps time spent before the loop out of the first step.
    PopupExitGame::QuitRequested = false;
    lastTick_.reset();
    while (Tick(bot, seconds)) {
        // A paused game in the background keeps drawing (the ad countdown runs on real time) but slowly.
        if (!game_->focused()) SDL_Delay(50);
    }
    return 0;
}

}  // namespace app
