// The scenario harness: start-up, frames, the finger, lookups and the drawn texts.
#include "tests/scenarios/Scenario.h"

#include <unistd.h>

#include <cmath>

#include "app/game/AutoplayBot.h"
#include "app/game/CommandLine.h"
#include "channel/CheatsManager.h"
#include "channel/OvelCanvas.h"
#include "channel/PopupExitGame.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/nav/NavSystem.h"
#include "engine/view/Screen.h"
#include "flags/ABTestManager.h"
#include "flow/Global.h"
#include "economy/UpgradeGroup.h"
#include "flow/Level.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"
#include "shop/RVShopScriptable.h"
#include "ui/HapticManager.h"
#include "ui/OldGenericRewardAnimator.h"
#include "ui/SoundManager.h"

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

namespace {

// Height is left out, so a target given at floor level counts as reached whatever y the cook's
// transform has.
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A started game is a new process: the process-wide state that outlives a world is what a launch begins with, so a
// Restart shows what the next launch would, and one test's run leaves nothing for the next.
void ResetProcessState() {
    Global::showBanner = false;
    Global::GameUpgradeOrUnlockTimes = 0;
    SDKManager::ResetForTests();
    HapticManager::ResetForTests();
    OvelCanvas::ResetForTests();
    RVShopScriptable::ResetForTests();
    // The debug rows are added once per process.
    CheatsManager::ResetForTests();
    PopupExitGame::IsActive = false;
    PopupExitGame::QuitRequested = false;
    SoundManager::SetInstance(nullptr);
    OldGenericRewardAnimator::SetInstance(nullptr);
    // The cohort's switches are set once per launch; a later start in another cohort begins from the defaults.
    ABTestManager::ResetSwitches();
}

// Where the finger presses to steer: the middle of the lower half, clear of the HUD.
constexpr Vector2 kAnchor{540, 700};

}  // namespace

// The game is destroyed before its directory is removed, so nothing is still running on those
// files. The error code keeps a failed removal from throwing, and an empty path means that no
// start got as far as choosing one.
void Scenario::TearDown() {
    Stop();
    if (!dataDir.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
}

// A boot without ints and strings leaves the save as the last run wrote it, which is how a plain
// restart resumes. The store is a local object, gone again before Start creates the game.
void Scenario::WriteStore(const Boot& boot) {
    if (boot.ints.empty() && boot.strings.empty()) return;
    engine::PreferenceStore store(dataDir / engine::DataDirectory::kPrefsFileName);
    for (const auto& [k, v] : boot.ints) store.SetInt(k, v);
    for (const auto& [k, v] : boot.strings) store.SetString(k, v);
}

// The save must be written and the process state reset before the game is created. A failed ASSERT
// here returns from this function only, so the calling test runs on unless it checks for that
// itself.
void Scenario::Start(const Boot& boot) {
    ASSERT_EQ(game, nullptr) << "the game is already running";
    // The directory is chosen once per test and kept until TearDown, so Stop followed by Start
    // finds the earlier save. The process id and the test's name keep tests that run at the same
    // time apart.
    if (dataDir.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::temp_directory_path() / ("scenario-" + std::to_string(::getpid()) + "-" +
                                               info->test_suite_name() + "-" + info->name());
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        fs::create_directories(dataDir);
    }
    last_ = boot;
    WriteStore(boot);
    ResetProcessState();

    std::vector<std::string> words = {"scenario", "--data-dir", dataDir.string(), "--seed", std::to_string(boot.seed)};
    words.insert(words.end(), boot.flags.begin(), boot.flags.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so all flags have to be in the vector by now,
    // and it must neither grow nor go away while argv is in use. The closing null is not part of
    // the count passed on.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    app::GameOptions options;
    const int stop = app::ReadCommandLine(static_cast<int>(words.size()), argv.data(), "scenario", "", options,
                                          [](const std::string&, const auto&, std::string&) { return false; });
    ASSERT_EQ(stop, -1) << "bad scenario flags";
    std::string error;
    game = app::GameApp::Create(options, static_cast<int>(words.size()), argv.data(), error);
    ASSERT_NE(game, nullptr) << error;
    input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    ASSERT_EQ(world().activeSceneName(), "Loading");
    ASSERT_TRUE(RunUntil([this] { return world().activeSceneName() != "Loading"; }, 30))
        << "the loading scene never handed over";
    // Loading may hand over to another scene. A test that wants that scene, such as the one for
    // the town's build popup, sets toRestaurant to false and stays where the game went.
    if (boot.toRestaurant && world().activeSceneName() != "SampleScene") {
        world().LoadScene("SampleScene");
        Frames(1);
    }
    Frames(1);
}

// The seed carries over from the last start, and so do the flags unless new ones are given. The
// last ints and strings are dropped on purpose: writing them again would undo what the game saved
// since, for example putting a pad's amtLeft back to 5 after its upgrade was taken.
void Scenario::Restart(const Boot& boot) {
    Boot next = last_;
    next.ints = boot.ints;
    next.strings = boot.strings;
    if (!boot.flags.empty()) next.flags = boot.flags;
    next.toRestaurant = boot.toRestaurant;
    Stop();
    Start(next);
}

void Scenario::Stop() {
    game.reset();
    input.reset();
}

void Scenario::Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step(Dt);
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no frame and one met by the final step still counts. Adding 0.5 rounds the frame count to
// the nearest whole number instead of cutting it down.
bool Scenario::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / Dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        game->Step(Dt);
    }
    return done();
}

bool Scenario::PlayUntil(app::AutoplayBot& bot, const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / Dt + 0.5f);
    bool reached = false;
    for (int i = 0; i < frames && !(reached = done()); ++i) {
        bot.Update(world(), *input, Dt);
        game->Step(Dt);
    }
    // When the time runs out, the last step has not been judged yet.
    if (!reached) reached = done();
    // The bot may stop in the middle of a drag. Lifting the finger lets the next tap or walk begin
    // with a fresh press, at the price of one more frame after the condition was met.
    if (input->pressed()) {
        input->PointerUp();
        Frames(1);
    }
    return reached;
}

namespace {

// The drag that walks the cook along `want` (on the floor), undoing the joystick's turn by the camera's yaw.
Vector2 DragFor(Vector3 want, float reach) {
    const float len = std::sqrt(want.x * want.x + want.z * want.z);
    // No direction means no drag, and the division below would fail on a zero length.
    if (len < 1e-6f) return kAnchor;
    const float wx = want.x / len, wz = want.z / len;
    // A turn by 30 degrees, with cosine 0.866 and sine 0.5, which keeps the length at 1. Walking
    // along +z, (0, 1), becomes the drag (-0.5, 0.866), and walking along +x becomes (0.866, 0.5).
    const float dx = 0.8660254f * wx - 0.5f * wz;
    const float dy = 0.5f * wx + 0.8660254f * wz;
    float maxDist = 0.06f * static_cast<float>(engine::Screen::height());
    if (MainPlayer* cook = MainPlayer::Instance.Get())
        if (auto* mobile = cook->sceneObject().GetComponentInChildren<MobileInput>(true))
            maxDist = mobile->screenPercent * static_cast<float>(engine::Screen::height());
    return {kAnchor.x + dx * maxDist * reach, kAnchor.y + dy * maxDist * reach};
}

}  // namespace

// The way is planned once, at the call, and not again if something moves into it. The result is
// false when the time runs out or the cook is gone.
bool Scenario::WalkTo(Vector3 target, float maxSeconds, float radius) {
    // A person walks around tables and stations: head for the next corner of the walkable way to the target (the
    // navigation mesh's path), and straight for the target when there is no mesh or no path.
    std::vector<Vector3> corners;
    if (MainPlayer* cook = Cook()) {
        auto& nav = world().GetSystem<engine::NavSystem>();
        engine::NavMeshPath path;
        // The path's first and last corners are dropped, and the exact target takes the place of
        // the last. A path of two corners has nothing in between, so the cook heads straight for
        // the target.
        if (nav.hasMesh() && nav.CalculatePath(cook->transform().position(), target, path) && path.corners.size() > 2)
            corners.assign(path.corners.begin() + 1, path.corners.end() - 1);
    }
    corners.push_back(target);
    std::size_t next = 0;
    const int frames = static_cast<int>(maxSeconds / Dt + 0.5f);
    bool pressed = false;
    for (int i = 0; i < frames; ++i) {
        // The cook is looked up anew in each frame, since a step may remove or replace it.
        MainPlayer* cook = Cook();
        if (!cook) break;
        const Vector3 me = cook->transform().position();
        // Tested before any press, so a cook who already stands there is never steered.
        if (FlatDistance(me, target) < radius) {
            if (pressed) input->PointerUp();
            Frames(1);
            return true;
        }
        // A corner counts as passed within half a unit; the last one is the target itself.
        while (next + 1 < corners.size() && FlatDistance(me, corners[next]) < 0.5f) ++next;
        const Vector3 aim = corners[next];
        const float left = FlatDistance(me, aim);
        if (!pressed) {
            input->PointerDown(kAnchor);
            pressed = true;
        } else {
            // Ease off for the last stretch so the cook stops inside small zones, as a thumb does.
            const bool last = next + 1 == corners.size();
            // With 0.2 units left the drag is 0.5 of the full reach, and from 0.7 units on it is
            // full. The 0.3 keeps the cook moving close to the target. Corners on the way are
            // taken at full reach.
            input->PointerMove(DragFor(aim - me, last ? std::min(1.0f, 0.3f + left) : 1.0f));
        }
        Frames(1);
    }
    if (pressed) input->PointerUp();
    Frames(1);
    MainPlayer* cook = Cook();
    return cook && FlatDistance(cook->transform().position(), target) < radius;
}

void Scenario::Push(Vector3 direction, float seconds) { Push(direction, seconds, [] {}); }

// Steers at full reach without looking for a way around obstacles. The callback runs after each
// pushed frame, but not after the frames of the press and the release.
void Scenario::Push(Vector3 direction, float seconds, const std::function<void()>& eachFrame) {
    input->PointerDown(kAnchor);
    Frames(1);
    const int frames = static_cast<int>(seconds / Dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        input->PointerMove(DragFor(direction, 1.0f));
        Frames(1);
        eachFrame();
    }
    input->PointerUp();
    Frames(1);
}

// Press and release each get a frame of their own, so a tap takes two frames of game time.
void Scenario::Tap(Vector2 screenPoint) {
    input->PointerDown(screenPoint);
    Frames(1);
    input->PointerUp(screenPoint);
    Frames(1);
}

// True means only that the finger went down and up at the centre of the object's current rect, not
// that anything reacted. It is false only for an object without a RectTransform.
bool Scenario::TapObject(engine::SceneObject& uiObject) {
    auto* rt = uiObject.GetComponent<engine::RectTransform>();
    if (!rt) return false;
    Tap(rt->screenRect().center());
    return true;
}

// Sets the position directly and runs no frame, so the game reacts to it only once the test steps
// on.
void Scenario::PlaceCook(Vector3 position) {
    MainPlayer* cook = Cook();
    ASSERT_NE(cook, nullptr);
    cook->transform().SetPosition(position);
}

MainPlayer* Scenario::Cook() const { return MainPlayer::Instance.Get(); }
Level* Scenario::CurrentLevel() const { return Level::CurrentLevel.Get(); }

engine::SceneObject* Scenario::LevelChild(std::string_view path) const {
    Level* level = CurrentLevel();
    engine::Transform* t = level ? level->sceneObject().transform().Find(path) : nullptr;
    return t ? &t->sceneObject() : nullptr;
}

std::vector<std::string> Scenario::RevealOrder() const {
    std::vector<std::string> names;
    engine::SceneObject* progression = LevelChild("Progression");
    UpgradeGroup* group = progression ? progression->GetComponent<UpgradeGroup>() : nullptr;
    if (!group) return names;
    // Empty slots are skipped, so a name's index here can be lower than its index in the group.
    for (const auto& go : group->upgradeGOs)
        if (go) names.push_back(go->name());
    return names;
}

engine::SceneObject* Scenario::Find(std::string_view path) const {
    // For "HUD/CoinPanel/Icon" the head is "HUD" and the rest "CoinPanel/Icon". Without a slash
    // the whole path is the head.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto descend = [&](engine::SceneObject* root) -> engine::SceneObject* {
        if (!root) return nullptr;
        if (rest.empty()) return root;
        engine::Transform* t = root->transform().Find(rest);
        return t ? &t->sceneObject() : nullptr;
    };
    engine::World& w = game->world();
    // Roots of the active scene win over persistent ones. A root with the right name but without
    // the rest of the path does not end the search. Whether an object is active is not looked at,
    // so tests check that themselves.
    for (engine::Scene* scene : {w.activeScene(), w.persistentScene()}) {
        if (!scene) continue;
        for (engine::SceneObject* root : scene->GetRootObjects())
            if (root->name() == head)
                if (engine::SceneObject* found = descend(root)) return found;
    }
    // The head may also name an object that is not a root, and then the rest of the path is
    // followed from there.
    return descend(w.FindObject(head, true));
}

std::vector<app::DrawnText> Scenario::Texts(int width, int height) {
    app::SceneView view;
    view.width = width;
    view.height = height;
    return app::ReadDrawnTexts(world(), view);
}

// Gives a copy of the first match. The search is in the text as drawn, without markup, so a part
// containing a tag such as <b> is not found.
std::optional<app::DrawnText> Scenario::FindText(std::string_view part, int width, int height) {
    for (app::DrawnText& t : Texts(width, height))
        if (t.text.find(part) != std::string::npos) return t;
    return std::nullopt;
}
