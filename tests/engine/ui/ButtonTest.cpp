// Touch routing to buttons: press, release and click rules, interactable and canvas groups, bound calls.
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

namespace {

// One button 200 x 100 at the screen centre (x 440..640, y 910..1010) on a panel that covers the screen.
struct OneButton : UiWorld {
    // The button is a child of the panel, so canvas groups and handlers placed on the panel also
    // concern the button.
    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    Button* button = nullptr;
    Clicks clicks;
    // The second point misses the button, as y 400 is below its 910, but it still lies on the
    // panel.
    const Vector2 on{540, 960}, off{540, 400};
    OneButton() {
        canvas = CreateCanvas(world, "Canvas");
        panel = Panel(canvas->transform(), "Panel", {0, 0}, {1080, 1920});
        button = MakeButton(panel->transform(), "Play", {0, 0}, {200, 100});
        clicks.Watch(*button);
    }
};

// The scene is separate from the gtest fixture so that table tests can build a fresh OneButton for
// every row.
struct OneButtonTest : ::testing::Test, OneButton {};

// Records what reaches a handler further up the hierarchy.
struct CatchAll : PointerHandler {
    // Sits on the panel in the tests, so the count rises only when the button lets a touch go on
    // to its parent.
    int downs = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
};

}  // namespace

TEST_F(OneButtonTest, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
    struct Gesture {
        const char* name;
        std::function<void(ScriptedInput&)> script;
        int press, release, click;
    } gestures[] = {
        {"tap", [&](ScriptedInput& s) { s.Tap(on); }, 1, 1, 1},
        {"down and up in one frame",
         [&](ScriptedInput& s) {
             s.Then([&](ScriptedInput& i) {
                 i.PointerDown(on);
                 i.PointerUp(on);
             });
         },
         1, 1, 1},
        {"slide off, release outside", [&](ScriptedInput& s) { s.Drag(on, off, 3); }, 1, 1, 0},
        {"slide off and back", [&](ScriptedInput& s) {
             // The false argument leaves the finger down after the drag, so the following steps
             // can move it back and lift it.
             s.Drag(on, off, 2, false);
             s.Then([&](ScriptedInput& i) { i.PointerMove(on); });
             s.Then([&](ScriptedInput& i) { i.PointerUp(on); });
         }, 1, 1, 1},
        {"press outside, release over it", [&](ScriptedInput& s) { s.Drag(off, on, 3); }, 0, 0, 0},
        {"hold without release", [&](ScriptedInput& s) { s.Drag(on, on, 3, false); }, 1, 0, 0},
    };
    for (const auto& g : gestures) {
        // A new world per gesture keeps a press that is still held, as in the last row, out of the
        // next one.
        OneButton t;
        g.script(*t.input);
        t.Play();
        t.Step();
        EXPECT_EQ(t.clicks.press, g.press) << g.name;
        EXPECT_EQ(t.clicks.release, g.release) << g.name;
        EXPECT_EQ(t.clicks.click, g.click) << g.name;
    }
}

// The clicks flag stands for the expected press count as well. In the rows where both flags are
// false the touch ends at the button: it doesn't react and its parent gets nothing either.
TEST_F(OneButtonTest, NonInteractableButtonsSwallowTouchesAndIgnoreClicks) {
    struct Case {
        const char* name;
        std::function<void(OneButton&)> setup;
        bool clicks;
        bool reachesPanel;
    } cases[] = {
        {"interactable", {}, true, false},
        {"group not interactable",
         [](OneButton& t) { t.panel->sceneObject().AddComponent<CanvasGroup>()->interactable = false; }, false, false},
        {"own flag off", [](OneButton& t) { t.button->interactable = false; }, false, false},
        {"a group that ignores its parents restores it",
         [](OneButton& t) {
             t.panel->sceneObject().AddComponent<CanvasGroup>()->interactable = false;
             // The button's own group cuts it off from the panel's group, so the interactable =
             // false set there no longer applies.
             t.button->sceneObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true, false},
        {"a disabled button passes the touch up", [](OneButton& t) { t.button->SetEnabled(false); }, false, true},
        {"a group that lets raycasts through reaches the panel",
         [](OneButton& t) { t.button->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false, true},
    };
    for (const auto& c : cases) {
        OneButton t;
        auto* catcher = t.panel->sceneObject().AddComponent<CatchAll>();
        // The first row has an empty setup, and calling an empty std::function throws.
        if (c.setup) c.setup(t);
        t.input->Tap(t.on);
        t.Play();
        EXPECT_EQ(t.clicks.click, c.clicks ? 1 : 0) << c.name;
        EXPECT_EQ(t.clicks.press, c.clicks ? 1 : 0) << c.name;
        EXPECT_EQ(catcher->downs, c.reachesPanel ? 1 : 0) << c.name;
        EXPECT_TRUE(t.ui().IsPointerOverUI(t.on)) << c.name;  // a non-interactable button still covers the screen
    }
}

TEST_F(OneButtonTest, ClicksWorkWhileTheGameIsPausedAndReleaseFollowsThePressedButton) {
    // At scale 0 no game time passes, so a click that still arrives doesn't depend on scaled time.
    world.SetTimeScale(0);
    input->Tap(on);
    Play();
    EXPECT_EQ(clicks.click, 1);

    // The button goes inactive while held: no release, no click, and the next touch starts clean.
    input->Drag(on, on, 1, false);
    Play();
    EXPECT_EQ(ui().pressed(), button);
    EXPECT_TRUE(button->isPressed());
    // Deactivating the held button has to end the press. The counts below stay at the 1 that the
    // first tap gave, and pressed() goes back to null.
    button->sceneObject().SetActive(false);
    input->Then([&](ScriptedInput& s) { s.PointerUp(on); });
    Play();
    EXPECT_EQ(clicks.release, 1);
    EXPECT_EQ(clicks.click, 1);
    EXPECT_EQ(ui().pressed(), nullptr);
}

namespace {
struct Shop : Component {
    int bought = -1;
    std::string label;
    void Buy(int index) { bought = index; }
    void Rename(const std::string& s) { label = s; }
    // Close isn't registered with UiMethods, which makes it the example of a method that can't be
    // found by name.
    void Close() { label = "closed"; }
};
}  // namespace

TEST_F(OneButtonTest, PersistentCallsReachTheirTargetAndACopyCallsItsOwnTarget) {
    UiMethods::Register<Shop>("Shop", "Buy", &Shop::Buy);
    UiMethods::Register<Shop>("Shop", "Rename", &Shop::Rename);
    auto* shop = button->sceneObject().AddComponent<Shop>();
    // A bound call names its object, component type, method and argument. The names are resolved
    // through the registrations above, so no code pointer is stored in the call.
    button->onClick.persistentCalls.push_back({&button->sceneObject(), "Shop", "Buy", 3});
    button->onClick.persistentCalls.push_back({&button->sceneObject(), "Shop", "Rename", std::string("第1关")});
    button->Click();
    EXPECT_EQ(shop->bought, 3);
    EXPECT_EQ(shop->label, "第1关");

    // Spawn points a target inside the copied tree at the copy (the registered Button field remaps it).
    RegisterUiTypes();
    // The original is reset first, so a copy that still called the original shop would be noticed
    // by the -1 check below.
    shop->bought = -1;
    shop->label.clear();
    SceneObject* copy = world.Spawn(button->sceneObject(), &panel->transform());
    copy->GetComponent<Button>()->Click();
    EXPECT_EQ(copy->GetComponent<Shop>()->bought, 3);
    EXPECT_EQ(copy->GetComponent<Shop>()->label, "第1关");
    EXPECT_EQ(shop->bought, -1);
    shop->bought = 3;

    Log::Capture log;
    // Three calls that can't be carried out: an argument of the wrong type, an unregistered method
    // and an object without the component. All three messages are expected from one click, so a
    // failed call must not stop those after it.
    button->onClick.persistentCalls = {{&button->sceneObject(), "Shop", "Buy", std::string("three")},
                                       {&button->sceneObject(), "Shop", "Close", {}},
                                       {&panel->sceneObject(), "Shop", "Buy", 1}};
    button->Click();
    EXPECT_TRUE(log.Contains("Shop.Buy on 'Play': the argument has the wrong type"));
    EXPECT_TRUE(log.Contains("Shop.Close on 'Play': no such method is registered"));
    EXPECT_TRUE(log.Contains("'Panel' has no Shop"));
    // The first and last call would have changed bought if they had run, so the 3 proves they were
    // skipped.
    EXPECT_EQ(shop->bought, 3);
}

TEST_F(OneButtonTest, ListenersChangedDuringAnEventTakeEffectFromTheNextOne) {
    int a = 0, b = 0;
    // Declared before the listener because the lambda reads the token when it runs, after
    // AddListener has returned it.
    int tokenA = 0;
    tokenA = button->onClick.AddListener([&] {
        ++a;
        button->onClick.RemoveListener(tokenA);
        // The listener added here waits for the second click. The first one removes itself, so it
        // runs once and adds just one successor.
        button->onClick.AddListener([&] { ++b; });
    });
    button->Click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    button->Click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // A copy keeps bound calls but not code listeners, which belong to the original.
    SceneObject* copy = world.Spawn(button->sceneObject());
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0);
    // Click() called from code obeys the interactable flag too, so b stays at 1.
    button->interactable = false;
    button->Click();
    EXPECT_EQ(b, 1);
}
