// The game's start-up and tear-down order.
#include "app/game/GameApp.h"

#include <filesystem>

#include "app/game/BuiltinScenes.h"
#include "app/game/GameTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/view/AudioSystem.h"
#include "engine/view/ViewSystem.h"
#include "platform/Services.h"

#ifndef RESTAURANT_CONTENT_DIR
// Used only when the build defines no path. It is relative, so it depends on the working
// directory.
#define RESTAURANT_CONTENT_DIR "content"
#endif

namespace app {

std::string DefaultContentDir() { return RESTAURANT_CONTENT_DIR; }

std::string FirstScene(const std::string& contentDir) {
    // With an error code the check does not throw on a file system error; a path that is missing
    // or cannot be examined counts as no Loading scene.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(contentDir) / "scenes" / "Loading.json", ec))
        return "Loading";
    return BuiltinScenes::Demo;
}

std::unique_ptr<GameApp> GameApp::Create(const GameOptions& options, int argc, const char* const* argv,
                                         std::string& error) {
    // The constructor is private, so make_unique cannot reach it. Each early return below destroys
    // the app, and its destructor takes back what was installed up to then.
    std::unique_ptr<GameApp> app(new GameApp());
    app->store_ = engine::Prefs::OpenUserStore(argc, argv);
    // The store has to be in place before the services are made, because their storage callbacks
    // read and write through Prefs.
    engine::Prefs::SetStore(app->store_.get());
    // Seeded before any scene is built, so random draws made while loading follow the seed too.
    engine::Random::InitState(options.seed);

    platform::DesktopDailyRewards::Storage storage;
    storage.getInt = [](const std::string& key, int fallback) { return engine::Prefs::GetInt(key, fallback); };
    storage.setInt = [](const std::string& key, int value) { engine::Prefs::SetInt(key, value); };
    app->services_ = platform::MakeDesktopServices(options.settings, storage);
    platform::Services::Install(app->services_.AsServices());

    RegisterAllTypes();
    app->world_ = std::make_unique<engine::World>();
    engine::World& world = *app->world_;
    // Input is sampled by the UI system, so it must exist even in a scene without a canvas.
    world.GetSystem<engine::UISystem>();
    world.GetSystem<engine::ViewSystem>();
    world.GetSystem<engine::AudioSystem>();

    const std::string contentDir = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
    std::error_code ec;
    // A missing folder is an error only when the options named it; without the default folder the
    // game still starts on the built-in scenes.
    if (std::filesystem::is_directory(contentDir, ec)) {
        engine::LoadResult r = engine::Content::Install(world, contentDir);
        if (!r.ok) {
            error = "content: " + r.error;
            return nullptr;
        }
    } else if (!options.contentDir.empty()) {
        error = "no content directory '" + contentDir + "'";
        return nullptr;
    } else {
        engine::Log::Warning("app: no content directory '" + contentDir + "'; only the built-in scenes exist");
    }
    BuiltinScenes::Register(world);
    // An empty scene always exists, so a runner can measure the bare frame loop.
    world.RegisterScene("Empty", [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });

    // Without a content folder FirstScene finds no Loading.json and picks the demo, which has just
    // been registered.
    const std::string scene = options.scene.empty() ? FirstScene(contentDir) : options.scene;
    engine::LoadResult r = world.LoadSceneNow(scene);
    if (!r.ok) {
        error = "scene '" + scene + "': " + r.error;
        return nullptr;
    }
    engine::Log::Info("app: scene '" + scene + "' loaded from " + contentDir);
    return app;
}

GameApp::~GameApp() {
    platform::Services::Reset();
    services_ = {};
    engine::Input::Reset();
    world_.reset();
    // Prefs holds a raw pointer to the store, so it is cleared before the store goes, but only
    // after the world is gone, so that Prefs still has its store during the world's teardown.
    engine::Prefs::SetStore(nullptr);
    store_.reset();
}

void GameApp::Step(float realDt) {
    // The services get real seconds even while the time scale is 0, so they keep running when the
    // window has no focus.
    platform::Services::Instance().Update(realDt);
    world_->Step(realDt);
}

void GameApp::SetFocused(bool focused) {
    // A repeated loss of focus must not get through: it would save the 0 set below as the game's
    // own scale, and time would stay stopped after the return.
    if (focused == focused_) return;
    focused_ = focused;
    world_->SendFocus(focused);
    if (!focused) {
        savedTimeScale_ = world_->timeScale();
        world_->SetTimeScale(0);
    } else if (world_->timeScale() == 0) {
        // A game running at 0.5 is saved as 0.5, stopped at 0 and set back to 0.5. If it had
        // paused itself before the loss, 0 was saved and it stays paused.
        world_->SetTimeScale(savedTimeScale_);
    }
}

}  // namespace app
