// The shipped game booted the way a player starts it, headless: a fresh store in a temporary folder, the real
// "Loading" scene, then the restaurant; whole 1/30 s frames; a finger on the screen; the frame's texts as drawn.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/DrawnText.h"
#include "app/game/GameApp.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"

class Level;
class MainPlayer;

namespace app {
class AutoplayBot;
}

// How a scenario starts the game.
struct ScenarioBoot {
    // Stored before the first start, as a returning player's save would hold them ("levelNumber" among them).
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    // Platform settings words, e.g. "--kit.cohort=Stars".
    std::vector<std::string> flags;
    unsigned seed = 1;
    // Go on to "SampleScene" when the loading flow opens another scene (a stored level opens the town).
    bool toRestaurant = true;
};

class Scenario : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 30.0f;

    using Boot = ScenarioBoot;

    void TearDown() override;

    // Starts the game on this test's data folder (made on the first start, kept across Restart) with the process-wide
    // state of a new launch: nothing carries over from an earlier start but the store. Fails the test when the
    // content does not load or the loading scene never hands over.
    void Start(const Boot& boot = {});
    void Start(int levelNumber) {
        Boot b;
        if (levelNumber > 0) b.ints = {{"levelNumber", levelNumber}, {"hasPlayed", 1}};
        Start(b);
    }
    // Quits the way the process ends (services, world, store) and starts again on the same store; `boot.ints` and
    // `boot.strings` are written over what the game stored.
    void Restart(const Boot& boot = {});
    void Stop();

    engine::World& world() { return game->world(); }
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s / Dt + 0.5f)); }
    // Steps until `done` holds (checked before each frame); false when `maxSeconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    // The same with `bot` playing: before each frame it reads the scene and touches the screen, as
    // `restaurant-headless --autoplay` does. The finger is lifted when it returns.
    bool PlayUntil(app::AutoplayBot& bot, const std::function<bool()>& done, float maxSeconds);

    // ---- the finger
    // Drags the joystick toward `target` the way a finger would, frame by frame, and lets go within `radius` on
    // the floor. False when the cook did not get there in `maxSeconds`.
    bool WalkTo(engine::Vector3 target, float maxSeconds = 20, float radius = 0.35f);
    // Holds the joystick pushed fully one way (world direction on the floor) for `seconds`, then lets go.
    void Push(engine::Vector3 direction, float seconds);
    // The same push, calling `eachFrame` after every frame the finger is held (to watch the walk as it happens).
    void Push(engine::Vector3 direction, float seconds, const std::function<void()>& eachFrame);
    // Touch down and up on a screen point (engine screen points, origin bottom-left) or a UI object's middle.
    void Tap(engine::Vector2 screenPoint);
    bool TapObject(engine::SceneObject& uiObject);
    // Puts the cook somewhere at once (to set a case up).
    void PlaceCook(engine::Vector3 position);

    // ---- the live scene
    MainPlayer* Cook() const;
    Level* CurrentLevel() const;
    // A descendant of the current level's root by "/" path, inactive ones included; null without a level.
    engine::SceneObject* LevelChild(std::string_view path) const;
    // The level's pads in the order its progression ("Progression") reveals them.
    std::vector<std::string> RevealOrder() const;
    // "Root/Child/Grandchild" from a root object of any loaded scene, inactive objects included; the first part
    // may also name any object when no root has that name.
    engine::SceneObject* Find(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        engine::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> All(bool includeInactive = false) {
        return world().FindAll<T>(includeInactive);
    }

    // ---- what the window would draw, at the given window size
    std::vector<app::DrawnText> Texts(int width = 540, int height = 960);
    // The first drawn text containing `part`; null when none.
    std::optional<app::DrawnText> FindText(std::string_view part, int width = 540, int height = 960);

    std::filesystem::path dataDir;
    std::unique_ptr<app::GameApp> game;
    std::shared_ptr<engine::ScriptedInput> input;

private:
    void WriteStore(const Boot& boot);
    Boot last_;
};
