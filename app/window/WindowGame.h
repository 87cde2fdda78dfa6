// The windowed game: an SDL window with the GL ES renderer, driving a GameApp frame by frame.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/AutoplayBot.h"
#include "app/game/GameApp.h"
#include "app/game/InputScript.h"
#include "app/game/Recording.h"
#include "app/render/DrawList.h"
#include "app/render/Renderer.h"
#include "app/render/Window.h"
#include "app/window/CameraTargets.h"
#include "app/window/SdlAudio.h"
#include "app/window/SdlInput.h"
#include "app/window/ServiceOverlay.h"
#include "engine/view/Texture.h"

namespace app {

struct WindowGameOptions {
    GameOptions game;
    int width = 540, height = 960;  // window pixels, portrait
    // Offline runs (screenshots, benchmarks): no vsync, no sound, and focus changes do not pause the game.
    bool offline = false;
    bool hidden = false;
    // Sound starts at the first touch rather than at once (a browser keeps audio off until a gesture).
    bool audioOnFirstTouch = false;
    std::string recordFile;  // when set, every step, poll, focus change and overlay tap is written there
    // Played before the window's own events, one step per frame (the headless runner's --input format).
    std::vector<InputStep> inputSteps;
};

class WindowGame {
public:
    // Null, with `error` set, when there is no display, no GL ES 3 context, or the game fails to start.
    static std::unique_ptr<WindowGame> Open(const WindowGameOptions& options, int argc, const char* const* argv,
                                            std::string& error);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Handles the pending window events; false once the window was asked to close.
    bool PumpEvents();
    // Steps the game by `dt` seconds and draws the frame; with a path, also saves it as PNG (false if that fails).
    bool Frame(float dt, const std::string& screenshotPath = {});
    // Plays until the window closes (or `seconds` of game time passed, when above 0), with real frame times.
    // A bot, when given, acts on the input before every frame as a person's fingers would.
    int Run(AutoplayBot* bot = nullptr, float seconds = 0);
    // One move of the bot on this frame's input, for offline runs that step frames themselves.
    void LetBotAct(AutoplayBot& bot, float dt);
    // One pass of that loop: the pending events, then one frame of the real time since the last pass. False once
    // the game should end (window closed, the exit popup confirmed, `seconds` of play when above 0). A browser
    // calls it once per animation frame instead of Run.
    bool Tick(AutoplayBot* bot = nullptr, float seconds = 0);

    GameApp& game() { return *game_; }
    const render::FrameStats& lastFrameStats() const { return renderer_->lastFrameStats(); }
    const render::DrawList& lastDrawList() const { return list_; }
    const render::Renderer& renderer() const { return *renderer_; }
    const CameraTargets& cameraTargets() const { return *targets_; }
    // Straight RGBA rows (top row first) of what a camera last drew into `texture`; empty when it has not.
    std::vector<std::uint8_t> ReadRenderTexture(const engine::RenderTexture& texture);

private:
    WindowGame() = default;
    void Handle(const SDL_Event& event);
    void SetFocused(bool focused);
    render::TextureId Resolve(const engine::Texture& texture);

    WindowGameOptions options_;
    std::string contentDir_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<CameraTargets> targets_;  // before renderer_ goes
    std::unique_ptr<GameApp> game_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Recorder> recorder_;
    std::shared_ptr<engine::EventInput> input_;
    SdlInput sdlInput_;
    render::DrawList list_;
    OverlayHits hits_;
    std::optional<std::chrono::steady_clock::time_point> lastTick_;
    bool overlayTouch_ = false;
    bool audioTried_ = false;  // audioOnFirstTouch: the device was asked for once  // the touch went down on the overlay; its moves and release stay there
    std::map<std::string, render::TextureId> textures_;
};

}  // namespace app
