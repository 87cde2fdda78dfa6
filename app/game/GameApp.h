// Start-up shared by the window and the headless runner: store, services, content, types, first scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/DesktopServices.h"
#include "platform/DesktopSettings.h"

namespace app {

struct GameOptions {
    std::string contentDir;  // empty: DefaultContentDir()
    std::string scene;       // empty: FirstScene(contentDir)
    std::uint32_t seed = 1;
    platform::DesktopSettings settings;
};

// The source tree's content/ folder, fixed at build time.
std::string DefaultContentDir();
// "Loading" when the content has scenes/Loading.json (the loading flow then opens the game), else the built-in
// demo restaurant.
std::string FirstScene(const std::string& contentDir);

// Owns the preference store, the desktop services and the world, and tears them down in the safe order: services
// first (a dropped ad completion still calls into the game), then the world, then the store.
class GameApp {
public:
    // Reads --data-dir from argv for the store. Null, with `error` set, when the content or the scene fails.
    static std::unique_ptr<GameApp> Create(const GameOptions& options, int argc, const char* const* argv,
                                           std::string& error);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::World& world() { return *world_; }
    const platform::DesktopServices& services() const { return services_; }

    // One frame: the services are pumped with the real seconds, then the world steps.
    void Step(float realDt);
    // Losing focus tells every component (OnFocus(false)) and stops game time; focus back restores the time
    // scale the game had, unless the game set another one meanwhile.
    void SetFocused(bool focused);
    bool focused() const { return focused_; }

private:
    GameApp() = default;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
    platform::DesktopServices services_;
    bool focused_ = true;
    float savedTimeScale_ = 1;
};

}  // namespace app
