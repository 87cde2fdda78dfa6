// The shared start-up: first scene choice, focus pause and resume, the autoplay fallback.
#include "app/game/AutoplayBot.h"
#include "app/game/BuiltinScenes.h"
#include "app/game/GameApp.h"

#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Starts GameApp in-process and checks which scene comes first, how focus changes affect time, and
// which autoplay bot is created. The fixture gives each test a fresh temporary directory, and
// Start points the game's data there. FocusProbe records the focus events that reach a component.
// The autoplay test stands apart from the fixture and drives a bare World and EventInput.
class FocusProbe : public engine::Component {
public:
    std::vector<bool> seen;
    void OnFocus(bool focused) override { seen.push_back(focused); }
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<testsupport::TempDir>("gameapp-test");
        dir = temp->path();
        // The form with "=" keeps option and value in one word, so argv holds two entries,
        // matching the count passed to Create.
        dataArg = "--data-dir=" + (dir / "data").string();
    }
    // Each test's game is a local variable and is gone before this removes the directory it writes
    // to.
    void TearDown() override { temp.reset(); }

    std::unique_ptr<app::GameApp> Start(app::GameOptions options = {}) {
        const char* argv[] = {"test", dataArg.c_str()};
        std::string error;
        auto game = app::GameApp::Create(options, 2, argv, error);
        EXPECT_TRUE(game) << error;
        return game;
    }

    std::unique_ptr<testsupport::TempDir> temp;
    fs::path dir;
    std::string dataArg;
};

TEST_F(GameAppTest, FirstSceneIsTheAuthoredLoadingSceneWhenThereIsOne) {
    // A content directory that does not exist falls back to the built-in demo scene.
    EXPECT_EQ(app::FirstScene((dir / "none").string()), app::BuiltinScenes::Demo);
    fs::create_directories(dir / "content" / "scenes");
    std::ofstream(dir / "content" / "scenes" / "Loading.json") << R"({"objects": [{"name": "Loading"}]})";
    EXPECT_EQ(app::FirstScene((dir / "content").string()), "Loading");

    app::GameOptions options;
    options.contentDir = (dir / "content").string();
    auto game = Start(options);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->world().activeSceneName(), "Loading");
    EXPECT_NE(game->world().FindObject("Loading"), nullptr);
}

TEST_F(GameAppTest, LosingFocusPausesAndTellsComponents) {
    app::GameOptions options;
    options.scene = "Empty";
    auto game = Start(options);
    ASSERT_TRUE(game);
    engine::World& world = game->world();
    auto* probe = world.CreateObject("Probe")->AddComponent<FocusProbe>();
    // Half speed rather than 1, so that restoring the old scale can be told from resetting it to
    // normal.
    world.SetTimeScale(0.5f);
    game->Step(1.0f / 30);

    game->SetFocused(false);
    game->SetFocused(false);  // a repeated event changes nothing
    EXPECT_EQ(world.timeScale(), 0.0f);
    const float t = world.time().time;
    game->Step(1.0f / 30);
    // Exact equality is intended: at scale 0 a step adds nothing to the game time.
    EXPECT_EQ(world.time().time, t);
    game->SetFocused(true);
    EXPECT_EQ(world.timeScale(), 0.5f);
    // Three calls produce two events, because the repeated loss of focus is not passed on.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));

    // A time scale the game chose while in the background is kept.
    game->SetFocused(false);
    // Regaining focus may restore the remembered 0.5 only if the scale is still the paused 0; here
    // it is 2 and has to stay 2.
    world.SetTimeScale(2);
    game->SetFocused(true);
    EXPECT_EQ(world.timeScale(), 2.0f);
}

TEST_F(GameAppTest, BadContentOrSceneIsAnError) {
    const char* argv[] = {"test", dataArg.c_str()};
    std::string error;
    app::GameOptions options;
    options.scene = "NoSuchScene";
    EXPECT_FALSE(app::GameApp::Create(options, 2, argv, error));
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos) << error;
}

TEST(Autoplay, WithoutABotTheIdleOneSaysSoOnce) {
    engine::Log::Capture log;
    auto bot = app::Autoplay::Create();
    engine::World world;
    engine::EventInput input;
    // Three updates but one message: the idle bot must not log on every frame.
    for (int i = 0; i < 3; ++i) bot->Update(world, input, 1.0f / 30);
    EXPECT_EQ(log.Count("no bot is registered"), 1);

    struct Tapper : app::AutoplayBot {
        std::string name() const override { return "tapper"; }
        void Update(engine::World&, engine::EventInput& in, float) override { in.PointerDown({1, 2}); }
    };
    app::Autoplay::Register([] { return std::make_unique<Tapper>(); });
    auto real = app::Autoplay::Create();
    EXPECT_EQ(real->name(), "tapper");
    real->Update(world, input, 1.0f / 30);
    // The press made by the bot's Update shows up in the next Poll.
    EXPECT_TRUE(input.Poll().down);
    // The registration outlives the test, so an empty factory puts the idle bot back; otherwise
    // later tests in the same process would get the tapper.
    app::Autoplay::Register({});
    EXPECT_EQ(app::Autoplay::Create()->name(), "idle");
}

}  // namespace
