// The UI hit test: draw order across canvases and siblings, raycast targets, canvas groups, world-space canvases.
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/view/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;

namespace {

// Reference screen, scale 1. Main canvas (order 0): Back 600 x 600 at the centre (x 240..840, y 660..1260) with a
// child Badge at its top-left area (centre 340, 1160), then Front 300 x 300 over Back's right half (x 540..840).
// Popup canvas (order 5): Dialog 200 x 200 centred at (340, 960).
struct Panels : UiWorld {
    Canvas* main = nullptr;
    Canvas* popup = nullptr;
    Image *back = nullptr, *badge = nullptr, *front = nullptr, *dialog = nullptr;
    Panels() {
        // Siblings are drawn in creation order, so Front covers Back. The canvas order ranks above
        // that, which puts Dialog over everything on Main.
        main = CreateCanvas(world, "Main", 0);
        back = Panel(main->transform(), "Back", {0, 0}, {600, 600});
        badge = Panel(back->transform(), "Badge", {-200, 200}, {100, 100});
        front = Panel(main->transform(), "Front", {150, 0}, {300, 300});
        popup = CreateCanvas(world, "Popup", 5);
        dialog = Panel(popup->transform(), "Dialog", {-200, 0}, {200, 200});
    }
};

// As a plain struct next to the fixture, Panels can be built anew for every table row.
struct PanelsTest : ::testing::Test, Panels {};

}  // namespace

TEST_F(PanelsTest, TopGraphicFollowsDrawOrderRaycastTargetsAndCanvasGroups) {
    // Each point has a known stack: onFront lies in Front and Back, onDialog in Dialog and Back,
    // and onBadge in Badge and Back. Removing the top one must reveal the next.
    const Vector2 onFront{700, 960}, onDialog{300, 1000}, onBadge{340, 1160}, onBackOnly{260, 700}, outside{100, 100};
    struct Case {
        const char* name;
        std::function<void(Panels&)> setup;
        Vector2 point;
        const char* top;
    } cases[] = {
        {"later sibling on top", {}, onFront, "Front"},
        {"higher canvas on top", {}, onDialog, "Dialog"},
        {"child over its parent", {}, onBadge, "Badge"},
        {"only the back panel", {}, onBackOnly, "Back"},
        {"nothing", {}, outside, ""},
        {"not a raycast target", [](Panels& p) { p.front->raycastTarget = false; }, onFront, "Back"},
        {"lower canvas below", [](Panels& p) { p.popup->sortingOrder = -1; }, onDialog, "Back"},
        {"group lets raycasts through",
         [](Panels& p) { p.front->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, onFront, "Back"},
        {"invisible group still blocks",
         [](Panels& p) { p.front->sceneObject().AddComponent<CanvasGroup>()->SetAlpha(0); }, onFront, "Front"},
        {"a parent's group lets its children through too",
         [](Panels& p) { p.back->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, onBadge, ""},
        {"a child group that ignores its parents blocks again",
         [](Panels& p) {
             // Blocking is inherited, so Back's group also lets touches through Badge. A group on
             // Badge that ignores its parents falls back on its own setting, which blocks.
             p.back->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
             p.badge->sceneObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         onBadge, "Badge"},
        {"a disabled group counts for nothing",
         [](Panels& p) {
             auto* g = p.front->sceneObject().AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         onFront, "Front"},
        {"inactive object", [](Panels& p) { p.front->sceneObject().SetActive(false); }, onFront, "Back"},
        {"disabled image", [](Panels& p) { p.front->SetEnabled(false); }, onFront, "Back"},
        {"disabled canvas hides everything on it", [](Panels& p) { p.main->SetEnabled(false); }, onFront, ""},
        {"overlapping the badge, the popup wins",
         [](Panels& p) { p.dialog->rectTransform()->SetAnchoredPosition({-200, 200}); }, onBadge, "Dialog"},
        {"a nested canvas that overrides sorting rises above",
         [](Panels& p) {
             // Moves Dialog's centre to (340, 1160), right over Badge. Badge can then win only
             // through its nested canvas, whose order 10 beats the popup's 5.
             p.dialog->rectTransform()->SetAnchoredPosition({-200, 200});
             auto* c = p.badge->sceneObject().AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = 10;
         },
         onBadge, "Badge"},
        {"a scaled-away panel is not hit", [](Panels& p) { p.front->transform().SetLocalScale({0, 0, 1}); }, onFront,
         "Back"},
    };
    for (const auto& c : cases) {
        // The setups change flags and orders for good, so each row starts from a new scene.
        Panels p;
        if (c.setup) c.setup(p);
        EXPECT_EQ(p.TopAt(c.point), c.top) << c.name;
        // A row that expects a name must also report the pointer as over the UI, and the empty
        // name means it isn't.
        EXPECT_EQ(p.ui().IsPointerOverUI(c.point), *c.top != 0) << c.name;
    }
}

// The items come in draw order, the reverse of hit order, with inherited group alpha already
// multiplied into the colours.
TEST_F(PanelsTest, DrawItemsComeBackToFrontWithGroupAlpha) {
    back->sceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    badge->color = Color{1, 1, 1, 0.5f};
    std::vector<std::string> names;
    std::vector<UiDrawItem> items = ui().CollectDrawItems();
    for (const auto& it : items) names.push_back(it.graphic->sceneObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Badge", "Front", "Dialog"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // Badge's own 0.5 is multiplied by the 0.5 of its parent's group, giving 0.25.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    // The rectangle is given by its minimum corner and size: 540 - 300 = 240 and 960 - 300 = 660.
    EXPECT_EQ(items[0].screenRect, (engine::Rect{240, 660, 600, 600}));
    EXPECT_EQ(items[3].screenRect, (engine::Rect{240, 860, 200, 200}));
    EXPECT_EQ(ui().RaycastAll({700, 960}).size(), 2u);  // Front, then Back beneath it
}

TEST_F(UiFixture, WorldSpaceCanvasesAreHitThroughTheMainCameraAndBelowScreenCanvases) {
    SceneObject* camObj = world.CreateObject("Camera");
    // The hit test finds its camera through this tag.
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();

    Canvas* sign = CreateCanvas(world, "Sign");
    sign->renderMode = RenderMode::WorldSpace;
    auto* signRect = sign->GetComponent<RectTransform>();
    signRect->sizeDelta = {200, 200};
    // The size of 200 times the scale of 0.01 gives 2 units, so the sign spans -1 to 1 on both
    // axes. That is why 0.9 hits below and 1.1 misses.
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 2 world units at the origin
    RectTransform* face = MakeRect(sign->transform(), "Face", {0, 0}, {0, 0});
    // Anchors from 0 to 1 with a zero size stretch the face over the whole sign.
    face->anchorMin = {0, 0};
    face->anchorMax = {1, 1};
    face->sceneObject().AddComponent<Image>();

    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const Vector3 corner = cam->WorldToScreenPoint({0.9f, 0.9f, 0});
    const Vector3 beyond = cam->WorldToScreenPoint({1.1f, 0, 0});
    EXPECT_EQ(TopAt({centre.x, centre.y}), "Face");
    EXPECT_EQ(TopAt({corner.x, corner.y}), "Face");
    EXPECT_EQ(TopAt({beyond.x, beyond.y}), "");
    Rect sr = face->screenRect();
    // The camera looks straight at the origin, so the sign's centre falls on the centre of the
    // 1080 x 1920 screen.
    EXPECT_NEAR(sr.center().x, 540, 0.01f);
    EXPECT_NEAR(sr.center().y, 960, 0.01f);

    Canvas* hud = CreateCanvas(world, "Hud", -100);  // any screen canvas is hit before world canvases
    Panel(hud->transform(), "Overlay", {0, 0}, {50, 50});
    EXPECT_EQ(TopAt({540, 960}), "Overlay");
    // The overlay is hidden again so that only the sign could answer the last query.
    hud->sceneObject().SetActive(false);

    // A point behind the camera can still project onto the screen, so the hit test has to reject
    // it by depth.
    camObj->transform().SetEulerAngles({0, 180, 0});  // the sign is now behind the camera
    EXPECT_EQ(TopAt({540, 960}), "");
}
