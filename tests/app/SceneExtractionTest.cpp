// Scene to draw list without a display: what is drawn, what is skipped, and where the UI lands in window pixels.
#include "app/game/BuiltinScenes.h"
#include "app/game/SceneRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/Screen.h"
#include "engine/view/Texture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using engine::Color;
using engine::Vector3;

// Builds a small world for each test and turns it into a draw list without a window. The screen is
// 540 x 960, at which the canvases here have a scale of 0.5, so most expected pixel values are
// half the authored units.
class SceneExtraction : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(540, 960); }
    // Screen and Input are shared by the whole process, so their state has to be put back or the
    // next test would inherit it.
    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    // Returns the renderer rather than the object, so a caller can go on to disable it, deactivate
    // its object or move it to another layer in the same statement.
    engine::MeshRenderer* Mesh(engine::PrimitiveMesh kind, Vector3 pos, Color color, bool shadow = false) {
        engine::SceneObject* o = world.CreateObject("Mesh");
        o->transform().SetLocalPosition(pos);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = kind;
        r->SetColor(color);
        r->castBlobShadow = shadow;
        return r;
    }

    // Steps the world once before extracting, so new components get their first frame and the
    // layout is up to date. Each call therefore moves the world on by 1/30 s; a test that compares
    // two lists of the same moment has to call ExtractScene itself.
    render::DrawList Extract() {
        world.Step(1.0f / 30.0f);
        render::DrawList list;
        app::ExtractScene(world, {540, 960, {}, {}}, list);
        return list;
    }

    engine::World world;
};

// A kind that was not drawn has no entry at all. Absence is tested with count, because at would
// throw, and the size of the map is the number of different kinds.
std::map<render::PrimitiveKind, int> CountKinds(const render::DrawList& list) {
    std::map<render::PrimitiveKind, int> n;
    for (const auto& m : list.meshes) ++n[m.kind];
    return n;
}

TEST_F(SceneExtraction, DrawsVisibleRenderersParticlesAndLabelsOnly) {
    engine::SceneObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0, 5, -5});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    // Clears bit 9 and leaves the others set, so the camera skips layer 9, where the cylinder
    // below is put.
    camera->cullingMask = ~(1 << 9);

    Mesh(engine::PrimitiveMesh::Box, {0, 0.5f, 0}, Color::red(), true);
    Mesh(engine::PrimitiveMesh::Box, {2, 0.5f, 0}, Color::green());
    Mesh(engine::PrimitiveMesh::Sphere, {0, 2, 0}, Color::blue());
    // This and the next two are the separate ways to be left out: a disabled component, an
    // inactive object and a layer outside the camera's mask. Each has its own mesh kind, so a
    // failure shows which rule broke.
    Mesh(engine::PrimitiveMesh::Cone, {0, 0, 3}, Color::white())->SetEnabled(false);
    Mesh(engine::PrimitiveMesh::Capsule, {0, 0, 4}, Color::white())->sceneObject().SetActive(false);
    Mesh(engine::PrimitiveMesh::Cylinder, {0, 0, 5}, Color::white())->sceneObject().SetLayer(9);  // culled

    engine::SceneObject* fx = world.CreateObject("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // With no start on its own and no emission rate, the three particles emitted by hand are the
    // only ones. Their lifetime of 5 s outlasts the single step that Extract takes.
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startLifetime = 5;
    ps->Emit(3);

    engine::SceneObject* tag = world.CreateObject("Tag");
    tag->transform().SetLocalPosition({1, 2, 3});
    tag->transform().SetLocalScale({2, 2, 2});
    auto* label = tag->AddComponent<engine::TextLabel3D>();
    label->text = "解锁";
    label->fontSize = 0.5f;
    world.CreateObject("Empty")->AddComponent<engine::TextLabel3D>();  // no text: nothing to draw

    const render::DrawList list = Extract();
    const auto kinds = CountKinds(list);
    EXPECT_EQ(kinds.at(render::PrimitiveKind::Box), 2);
    EXPECT_EQ(kinds.at(render::PrimitiveKind::Sphere), 1);
    EXPECT_EQ(kinds.count(render::PrimitiveKind::Cone), 0u);
    EXPECT_EQ(kinds.count(render::PrimitiveKind::Capsule), 0u);
    EXPECT_EQ(kinds.count(render::PrimitiveKind::Cylinder), 0u);
    // Meshes come in the order they were created, so index 0 is the red box with the shadow and
    // index 1 the green box.
    EXPECT_TRUE(list.meshes[0].castsBlobShadow);
    EXPECT_EQ(list.meshes[0].color, Color::red());
    // Column 3 of the matrix holds the translation, so this is the green box's x.
    EXPECT_FLOAT_EQ(list.meshes[1].world.at(0, 3), 2.0f);
    EXPECT_EQ(list.billboards.size(), 3u);
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_EQ(list.labels[0].text, "解锁");
    // The font size of 0.5 is multiplied by the object's scale of 2.
    EXPECT_FLOAT_EQ(list.labels[0].size, 1.0f);
    EXPECT_FLOAT_EQ(list.labels[0].position.z, 3.0f);
    EXPECT_EQ(list.camera.clearColor, camera->backgroundColor);
    // The view matrix takes the camera's position to the origin.
    const Vector3 eye = list.camera.view.MultiplyPoint3x4({0, 5, -5});
    EXPECT_NEAR(eye.magnitude(), 0.0f, 1e-5f);
}

TEST_F(SceneExtraction, CanvasBecomesUiCommandsInWindowPixelsWithGroupAlpha) {
    engine::Canvas* canvas = engine::CreateCanvas(world, "Canvas");
    // A 200 x 100 reference-unit panel anchored at the bottom-left corner, 40 units in: at 540 x 960 the canvas
    // scale is 0.5, so it covers x 20..120 and, counted from the top, y 960 - 70 .. 960 - 20.
    engine::RectTransform* panel = engine::CreateUiObject(world, "Panel", &canvas->transform());
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->pivot = {0, 0};
    panel->sizeDelta = {200, 100};
    panel->SetAnchoredPosition({40, 40});
    panel->sceneObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* image = panel->sceneObject().AddComponent<engine::Image>();
    image->color = {1, 0.5f, 0, 1};
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Vertical;
    image->SetFillAmount(0.25f);

    engine::RectTransform* textRect = engine::CreateUiObject(world, "Title", &panel->transform());
    textRect->sizeDelta = {200, 100};
    auto* text = textRect->sceneObject().AddComponent<engine::Text>();
    text->text = "第1关";
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::UpperLeft;
    engine::RectTransform* hidden = engine::CreateUiObject(world, "Hidden", &canvas->transform());
    // An image with an alpha of 0 gives no command, which is why the list holds just the panel and
    // the title.
    hidden->sceneObject().AddComponent<engine::Image>()->color = {1, 1, 1, 0};

    const render::DrawList list = Extract();
    ASSERT_EQ(list.ui.size(), 2u);
    // A parent comes before its child, so the panel's image is first and the title is drawn over
    // it.
    const auto* cmd = std::get_if<render::UiImage>(&list.ui[0]);
    ASSERT_NE(cmd, nullptr);
    EXPECT_NEAR(cmd->rect.x, 20, 1e-3);
    EXPECT_NEAR(cmd->rect.y, 890, 1e-3);
    EXPECT_NEAR(cmd->rect.width, 100, 1e-3);
    EXPECT_NEAR(cmd->rect.height, 50, 1e-3);
    // The image's own alpha of 1 times the group's 0.5. The title below gets the same factor,
    // although the group sits on its parent.
    EXPECT_FLOAT_EQ(cmd->color.a, 0.5f);
    EXPECT_EQ(cmd->fill, render::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(cmd->fillAmount, 0.25f);
    const auto* label = std::get_if<render::UiText>(&list.ui[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "第1关");
    EXPECT_FLOAT_EQ(label->fontSize, 20.0f);  // canvas units times the canvas scale
    EXPECT_FLOAT_EQ(label->color.a, 0.5f);
    EXPECT_EQ(label->align, render::HorizontalAlign::Left);
    EXPECT_EQ(label->verticalAlign, render::VerticalAlign::Top);
}

TEST_F(SceneExtraction, ShakeMovesUiAndPicture) {
    engine::Canvas* canvas = engine::CreateCanvas(world, "Canvas");
    engine::CreateUiObject(world, "Box", &canvas->transform())->sceneObject().AddComponent<engine::Image>();
    // One step for both extractions, so the shake offset is the only difference between the two
    // lists.
    world.Step(1.0f / 30.0f);
    render::DrawList still, shaken;
    app::ExtractScene(world, {540, 960, {}, {}}, still);
    app::ExtractScene(world, {540, 960, {}, {6, -4}}, shaken);
    const auto& a = std::get<render::UiImage>(still.ui[0]).rect;
    const auto& b = std::get<render::UiImage>(shaken.ui[0]).rect;
    EXPECT_FLOAT_EQ(b.x - a.x, 6);
    // The offset is in window pixels, where y grows downwards, so -4 moves the picture up.
    EXPECT_FLOAT_EQ(b.y - a.y, -4);
    // Any point moves by 6 px of 540 (2 * 6 / 540 in NDC) across and 4 px up (y is flipped).
    const Vector3 p{1, 0.5f, 3};
    // The same world point goes through both cameras in full, so the test does not depend on
    // whether the shake is put into the view or the projection.
    const Vector3 a3 = (still.camera.projection * still.camera.view).MultiplyPoint(p);
    const Vector3 b3 = (shaken.camera.projection * shaken.camera.view).MultiplyPoint(p);
    EXPECT_NEAR(b3.x - a3.x, 12.0f / 540, 1e-5);
    EXPECT_NEAR(b3.y - a3.y, 8.0f / 960, 1e-5);
}

TEST_F(SceneExtraction, DemoSceneHoldsEveryKindAndItsButton) {
    // The scenes are registered with this world first, so that the load by name can find Demo.
    app::BuiltinScenes::Register(world);
    ASSERT_TRUE(world.LoadSceneNow(app::BuiltinScenes::Demo).ok);
    const render::DrawList list = Extract();
    const auto kinds = CountKinds(list);
    EXPECT_EQ(kinds.size(), 6u) << "every primitive kind appears";
    EXPECT_EQ(list.labels.size(), 1u);
    int buttons = 0;
    // The button is recognised by its colour, so this also requires that no other image in the
    // scene uses the same one.
    for (const auto& c : list.ui)
        if (const auto* img = std::get_if<render::UiImage>(&c); img && img->color == app::BuiltinScenes::ButtonColor) {
            ++buttons;
            // 480 x 192 reference units, centred 260 units above the bottom edge, at half scale.
            EXPECT_NEAR(img->rect.x, 150, 1e-3);
            // The centre is 260 x 0.5 = 130 pixels above the bottom, and half the height of 96 is
            // 48, so the top edge is at 960 - 130 - 48 = 782 from the top.
            EXPECT_NEAR(img->rect.y, 960 - 130 - 48, 1e-3);
            EXPECT_NEAR(img->rect.width, 240, 1e-3);
            EXPECT_NEAR(img->rect.height, 96, 1e-3);
        }
    EXPECT_EQ(buttons, 1);
}

TEST_F(SceneExtraction, DemoButtonClickGoesThroughInput) {
    app::BuiltinScenes::Register(world);
    ASSERT_TRUE(world.LoadSceneNow(app::BuiltinScenes::Demo).ok);
    // The source is shared: the input system reads from it while the test keeps its own pointer to
    // queue steps.
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::SetSource(input);
    // Screen points count from the bottom, unlike the rects in the draw list, so the centre's y is
    // 130 here and 830 there.
    input->Tap({270, 130});  // the button's centre in screen points (origin bottom-left)
    // Press and release fall on different frames and a click needs both, so a single step would
    // not be enough.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 30.0f);
    auto* coins = world.FindObject(app::BuiltinScenes::CoinTextName)->GetComponent<engine::Text>();
    EXPECT_EQ(coins->text, "💰 130");
}

TEST_F(SceneExtraction, WorldSpaceIconShowsItsGlyphInFrontOfItsShape) {
    engine::Canvas* canvas = engine::CreateCanvas(world, "OrderCanvas");
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // At 0.01 the icon's 100 units become 1 metre, the size that the numbers below refer to.
    canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::RectTransform* row = engine::CreateUiObject(world, "Icon", &canvas->transform());
    row->sizeDelta = {100, 100};
    auto* image = row->sceneObject().AddComponent<engine::Image>();
    // The test keeps this pointer and changes the sprite between extractions. The image holds the
    // same sprite, so the changes show without setting it again.
    auto icon = std::make_shared<engine::Sprite>();
    icon->glyph = "🍔";
    icon->shape = engine::SpriteShape::None;
    image->sprite = icon;

    render::DrawList list = Extract();
    // On a world-space canvas the glyph becomes a label and the shape a mesh, in the same lists as
    // the 3D objects.
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_EQ(list.labels[0].text, "🍔");
    EXPECT_NEAR(list.labels[0].size, 0.8f, 1e-4f);  // 80% of the 1 m icon
    EXPECT_TRUE(list.meshes.empty());                // no shape: only the glyph is drawn

    icon->shape = engine::SpriteShape::Rectangle;
    icon->color = {1, 0, 0, 1};
    list = Extract();
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_FLOAT_EQ(list.meshes[0].color.g, 0.0f);  // tinted by the sprite's own colour
    EXPECT_EQ(list.meshes[0].kind, render::PrimitiveKind::Box);

    // A round sprite lies in the world as a thin disc of the icon's size.
    icon->shape = engine::SpriteShape::Circle;
    list = Extract();
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].kind, render::PrimitiveKind::Cylinder);
    // The first three columns are the mesh's own axes in the world, so their lengths are its size
    // along each. Column 1 is the axis of the cylinder, which has to point along the icon's
    // normal.
    const engine::Matrix4x4& m = list.meshes[0].world;
    EXPECT_NEAR((Vector3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}).magnitude(), 1.0f, 1e-4f);  // diameter across
    EXPECT_NEAR((Vector3{m.at(0, 2), m.at(1, 2), m.at(2, 2)}).magnitude(), 1.0f, 1e-4f);  // and up
    EXPECT_LT((Vector3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}).magnitude(), 0.01f);          // thin along the normal
    // The dot product of one axis with the cross product of the other two is the determinant. It
    // turns negative when an axis is flipped, which would reverse the winding of the triangles.
    const Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    EXPECT_GT(Vector3::Dot(c0, Vector3::Cross(c1, c2)), 0.0f);  // not mirrored: it lights and culls like any mesh
}

TEST_F(SceneExtraction, SpriteShapesBoldFontsAndMarkupUnitsReachTheDrawList) {
    engine::Canvas* canvas = engine::CreateCanvas(world, "Canvas");  // scale 0.5 at 540 x 960
    // The sides differ on purpose, 200 x 100, so that the ring's width shows which of them it is
    // measured from.
    const auto add = [&](engine::SpriteShape shape) {
        engine::RectTransform* rt = engine::CreateUiObject(world, "Shape", &canvas->transform());
        rt->sizeDelta = {200, 100};
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->shape = shape;
        rt->sceneObject().AddComponent<engine::Image>()->sprite = sprite;
    };
    add(engine::SpriteShape::Rectangle);
    add(engine::SpriteShape::RoundedRectangle);
    add(engine::SpriteShape::Circle);
    add(engine::SpriteShape::Ring);
    engine::RectTransform* plain = engine::CreateUiObject(world, "Plain", &canvas->transform());
    plain->sceneObject().AddComponent<engine::Image>();  // no sprite: a plain rect
    engine::RectTransform* textRect = engine::CreateUiObject(world, "Title", &canvas->transform());
    auto* text = textRect->sceneObject().AddComponent<engine::Text>();
    text->text = "<b>升级</b>";
    text->fontSize = 40;
    auto bold = std::make_shared<engine::Font>();
    bold->bold = true;
    text->font = bold;
    auto* label = world.CreateObject("Name")->AddComponent<engine::TextLabel3D>();
    label->text = "<size=1>汉堡</size>";
    label->fontSize = 0.5f;
    // Scale and font size multiply to a drawn size of 1, while the authored size must stay 0.5.
    // With a scale of 1 the two could not be told apart.
    label->transform().SetLocalScale({2, 2, 2});

    const render::DrawList list = Extract();
    ASSERT_EQ(list.ui.size(), 6u);
    // In the order of creation: the four sprites, then the image without one, which falls back to
    // a rect. The title is last, at index 5.
    const render::ImageShape shapes[] = {render::ImageShape::Rect, render::ImageShape::RoundedRect,
                                         render::ImageShape::Circle, render::ImageShape::Ring,
                                         render::ImageShape::Rect};
    for (int i = 0; i < 5; ++i) {
        const auto* img = std::get_if<render::UiImage>(&list.ui[static_cast<std::size_t>(i)]);
        ASSERT_NE(img, nullptr) << i;
        EXPECT_EQ(img->shape, shapes[i]) << i;
    }
    const auto& rounded = std::get<render::UiImage>(list.ui[1]);
    EXPECT_FLOAT_EQ(rounded.cornerRadius, 14.0f);  // 28 canvas units at scale 0.5
    const auto& ring = std::get<render::UiImage>(list.ui[3]);
    // The shorter side is 100 units, or 50 pixels, which gives 4.5; measured from the longer side
    // it would be 9.
    EXPECT_NEAR(ring.ringWidth, 0.09f * 50, 1e-4f);  // of the ring's shorter side (100 units = 50 pixels)
    const auto& title = std::get<render::UiText>(list.ui[5]);
    EXPECT_EQ(title.text, "<b>升级</b>");  // the renderer styles it; the list keeps what the game set
    EXPECT_TRUE(title.bold);
    // The authored size is the 40 that the game set, not the 20 pixels it is drawn at, so sizes
    // inside the markup can be related to it.
    EXPECT_FLOAT_EQ(title.authoredSize, 40.0f);
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_FLOAT_EQ(list.labels[0].size, 1.0f);
    EXPECT_FLOAT_EQ(list.labels[0].authoredSize, 0.5f);  // so <size=1> is twice the label's size
    // This label was given no font, so the bold one on the title must not carry over to it.
    EXPECT_FALSE(list.labels[0].bold);
}
}  // namespace

namespace {

// A preview camera far off in the world draws only what can fall in its view, at its texture's aspect, never the
// main view's meshes, and is never taken for the main camera.
TEST_F(SceneExtraction, ACameraWithATargetTextureSeesOnlyItsOwnCorner) {
    engine::Camera* main = world.CreateObject("Main")->AddComponent<engine::Camera>();
    main->sceneObject().SetTag("MainCamera");
    main->transform().SetLocalPosition({0, 10, -10});
    main->transform().SetLocalEulerAngles({45, 0, 0});
    engine::SceneObject* rig = world.CreateObject("Rig");
    // The camera stands 2.5 in front of the model and is not turned. With a 30 degree field of
    // view and a 2:1 texture it sees 2.5 x tan(15°) x 2, about 1.34, to each side at the model's
    // depth. The green box's centre, 1.7 to the left, is outside, but its near edge at 1.2 is
    // inside.
    rig->transform().SetLocalPosition({-100, 0.75f, -2.5f});
    auto* preview = rig->AddComponent<engine::Camera>();
    preview->fieldOfView = 30;
    preview->backgroundColor = {0, 0, 0, 0};
    preview->targetTexture = std::make_shared<engine::RenderTexture>(200, 100);
    Mesh(engine::PrimitiveMesh::Box, {0, 0, 0}, Color::white());                  // the restaurant
    Mesh(engine::PrimitiveMesh::Sphere, {-100, 0.5f, 0}, Color{1, 0, 0, 1});      // the model
    Mesh(engine::PrimitiveMesh::Box, {-101.7f, 0.5f, 0}, Color{0, 1, 0, 1});      // its edge just inside the left side
    Mesh(engine::PrimitiveMesh::Box, {-120, 0.5f, 0}, Color{0, 0, 1, 1});         // the next rig's model

    render::DrawList main3d = Extract();
    // All four count, even those far from the main camera. This call also steps the world, which
    // ExtractCameraView below is not asked to do.
    EXPECT_EQ(main3d.meshes.size(), 4u) << "the main view is not culled here";
    render::DrawList list;
    app::ExtractCameraView(world, *preview, list);
    // The box at the origin and the one at -120 are 100 and 20 units to the side, far outside the
    // view.
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.meshes[1].color, (Color{0, 1, 0, 1})) << "a mesh reaching into the view is kept";
    EXPECT_EQ(list.camera.clearColor.a, 0) << "the background's alpha is kept";
    EXPECT_TRUE(list.ui.empty());
    // The texture's aspect: a 2:1 texture widens the projection.
    EXPECT_NEAR(list.camera.projection.at(1, 1) / list.camera.projection.at(0, 0), 2.0f, 1e-4);
}

}  // namespace
