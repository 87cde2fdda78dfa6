// The built-in demo restaurant, assembled from engine components only.
#include "app/game/BuiltinScenes.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"

namespace app::BuiltinScenes {

namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Moves the cook: keys first, else a drag works like a joystick centred where the touch went down.
class DemoCook : public engine::Component {
public:
    // World units per second, scaled by the frame time, so walking speed does not depend on the
    // frame rate.
    float speed = 4.0f;
    // Half extents of the walkable area around the origin. The second value limits z, not height:
    // x stays in -7..7 and z in -9..9.
    Vector2 bounds{7.0f, 9.0f};

    void OnUpdate() override {
        Vector2 dir;
        if (engine::Input::GetKey("w") || engine::Input::GetKey("up")) dir.y += 1;
        if (engine::Input::GetKey("s") || engine::Input::GetKey("down")) dir.y -= 1;
        if (engine::Input::GetKey("d") || engine::Input::GetKey("right")) dir.x += 1;
        if (engine::Input::GetKey("a") || engine::Input::GetKey("left")) dir.x -= 1;
        // Recorded even while a key is held, so that a drag still going when the key is let go is
        // measured from where it began.
        if (engine::Input::GetTouchDown()) pressAt_ = engine::Input::touchPosition();
        if (dir.magnitude() == 0 && engine::Input::GetTouchHeld()) {
            const Vector2 drag = engine::Input::touchPosition() - pressAt_;
            // Drags of 8 points or less are ignored, so a tap or a trembling finger does not turn
            // or move the cook.
            if (drag.magnitude() > 8.0f) dir = drag;
        }
        // Leaving here keeps the last facing and avoids building a rotation from a zero direction.
        // Opposite keys cancel out and end here as well.
        if (dir.magnitude() == 0) return;
        // Direction alone counts: W and D together give about 0.71 on each axis, so diagonals are
        // no faster, and a long drag moves the cook no quicker than a short one.
        dir = dir.normalized();
        engine::Transform& t = transform();
        Vector3 p = t.position() + Vector3{dir.x, 0, dir.y} * (speed * world().time().deltaTime);
        p.x = engine::Mathf::Clamp(p.x, -bounds.x, bounds.x);
        p.z = engine::Mathf::Clamp(p.z, -bounds.y, bounds.y);
        t.SetPosition(p);
        // Turns towards the wanted direction even when the clamp has stopped him at the edge.
        t.SetRotation(Quaternion::LookRotation({dir.x, 0, dir.y}));
    }

private:
    Vector2 pressAt_;
};

// Creates one coloured primitive. Position, scale and angles are local, so with a parent they are
// relative to it and take on its scale; with a null parent they are world values. The returned
// object can serve as parent for further parts.
engine::SceneObject* Mesh(engine::World& w, const char* name, PrimitiveMesh mesh, Vector3 pos, Vector3 scale,
                          Color color, engine::Transform* parent = nullptr, bool shadow = false,
                          Vector3 euler = {}) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    o->transform().SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->SetColor(color);
    r->castBlobShadow = shadow;
    return o;
}

void Guest(engine::World& w, engine::Transform* parent, Vector3 seat, Color shirt) {
    // Body and head hang under an unscaled object, so their sizes stay as written and moving that
    // one object moves the whole guest.
    engine::SceneObject* g = w.CreateObject("Guest", parent);
    g->transform().SetLocalPosition(seat);
    Mesh(w, "Body", PrimitiveMesh::Capsule, {0, 0.55f, 0}, {0.5f, 0.35f, 0.5f}, shirt, &g->transform(), true);
    Mesh(w, "Head", PrimitiveMesh::Sphere, {0, 1.1f, 0}, {0.38f, 0.38f, 0.38f}, {1.0f, 0.82f, 0.66f, 1},
         &g->transform());
}

// The index does more than name the table: it picks the shirt colours and decides which tables
// have coins. Parts are placed relative to the table's centre on the floor.
void Table(engine::World& w, Vector3 pos, int index, bool guests) {
    engine::SceneObject* t = w.CreateObject("Table" + std::to_string(index));
    t->transform().SetLocalPosition(pos);
    Mesh(w, "Top", PrimitiveMesh::Cylinder, {0, 0.75f, 0}, {1.4f, 0.04f, 1.4f}, {0.93f, 0.93f, 0.9f, 1},
         &t->transform(), true);
    Mesh(w, "Leg", PrimitiveMesh::Cylinder, {0, 0.37f, 0}, {0.15f, 0.37f, 0.15f}, {0.35f, 0.3f, 0.3f, 1},
         &t->transform());
    const Color shirts[] = {{0.9f, 0.35f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.6f, 0.35f, 0.8f, 1}};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        Mesh(w, "Chair", PrimitiveMesh::Box, {x, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, {0.75f, 0.45f, 0.25f, 1},
             &t->transform(), true);
        // The two guests at a table take neighbouring colours, wrapping round: table 3 gets
        // entries 3 and 0.
        if (guests) Guest(w, &t->transform(), {x, 0.3f, 0}, shirts[(index + side) % 4]);
    }
    // Occupied tables with an even index get three coins, stacked at heights 0.80, 0.85 and 0.90.
    if (guests && index % 2 == 0)
        for (int c = 0; c < 3; ++c)
            Mesh(w, "Coin", PrimitiveMesh::Cylinder, {0.2f, 0.8f + 0.05f * static_cast<float>(c), 0.3f},
                 {0.3f, 0.02f, 0.3f}, {1.0f, 0.8f, 0.15f, 1}, &t->transform());
}

// Both anchors are the same point, so size is the box's real size and does not stretch with the
// parent. With the pivot in the middle, pos runs from that anchor point to the box's centre:
// anchor (0.5, 1) and y -100 puts the centre 100 units below the top edge.
engine::RectTransform* UiBox(engine::World& w, const char* name, engine::Transform* parent, Vector2 anchor,
                             Vector2 pos, Vector2 size) {
    engine::RectTransform* rt = engine::CreateUiObject(w, name, parent);
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(engine::World& w, const char* name, engine::Transform* parent, const std::string& text,
                    float size, Vector2 rectSize) {
    engine::RectTransform* rt = UiBox(w, name, parent, {0.5f, 0.5f}, {0, 0}, rectSize);
    auto* t = rt->sceneObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Color::white();
    // Text that took touches would sit over the button below it and catch the presses meant for
    // it.
    t->raycastTarget = false;
    return t;
}

void BuildCanvas(engine::World& w) {
    engine::Canvas* canvas = engine::CreateCanvas(w, "Canvas");
    engine::Transform* root = &canvas->transform();

    // Here the anchors span the parent from left to right, so a width of 0 means exactly as wide
    // as the parent. The pivot at the top edge makes the 200 units hang downwards.
    engine::RectTransform* bar = engine::CreateUiObject(w, "TopBar", root);
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 200};
    bar->SetAnchoredPosition({0, 0});
    auto* barImage = bar->sceneObject().AddComponent<engine::Image>();
    barImage->color = {0.1f, 0.12f, 0.2f, 0.45f};
    barImage->raycastTarget = false;

    Label(w, "LevelTitle", &UiBox(w, "Title", root, {0.5f, 1}, {0, -100}, {400, 120})->transform(), "第1关", 72,
          {400, 120});

    engine::RectTransform* coins = UiBox(w, "Coins", root, {0, 1}, {200, -100}, {300, 100});
    coins->sceneObject().AddComponent<engine::Image>()->color = {0.98f, 0.78f, 0.2f, 1};
    // Kept in a variable because the button's listener further down rewrites this text.
    engine::Text* coinLabel = Label(w, CoinTextName, &coins->transform(), "💰 120", 52, {300, 100});
    coinLabel->color = {0.3f, 0.18f, 0.05f, 1};

    engine::RectTransform* gems = UiBox(w, "Gems", root, {1, 1}, {-200, -100}, {300, 100});
    gems->sceneObject().AddComponent<engine::Image>()->color = {0.35f, 0.55f, 0.95f, 1};
    Label(w, "GemText", &gems->transform(), "💎 15", 52, {300, 100});

    engine::RectTransform* track = UiBox(w, "Progress", root, {0.5f, 1}, {0, -260}, {640, 40});
    track->sceneObject().AddComponent<engine::Image>()->color = {0.15f, 0.15f, 0.2f, 0.7f};
    // The fill is as big as its track and is cut by the fill amount instead of being resized: 0.35
    // of 640 shows 224 units.
    engine::RectTransform* fill = UiBox(w, "Fill", &track->transform(), {0.5f, 0.5f}, {0, 0}, {640, 40});
    auto* fillImage = fill->sceneObject().AddComponent<engine::Image>();
    fillImage->color = {0.55f, 0.9f, 0.3f, 1};
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->SetFillAmount(0.35f);

    engine::RectTransform* button = UiBox(w, ButtonName, root, {0.5f, 0}, {0, 260}, {480, 192});
    auto* buttonImage = button->sceneObject().AddComponent<engine::Image>();
    buttonImage->color = ButtonColor;
    auto* click = button->sceneObject().AddComponent<engine::Button>();
    Label(w, "Label", &button->transform(), "开始营业", 64, {480, 192});
    // The listener can outlive the label, so it holds a handle and checks it on each click instead
    // of keeping a bare pointer.
    engine::Handle<engine::Text> coinText(coinLabel);
    // The count must live on after this function returns, so the listener shares ownership of it,
    // and copies of the listener see the same number. It starts at the 120 shown in the label; the
    // first click makes it 130.
    auto count = std::make_shared<int>(120);
    click->onClick.AddListener([coinText, count] {
        *count += 10;
        if (engine::Text* t = coinText.Get()) t->SetText("💰 " + std::to_string(*count));
    });
}

// Builds both demo scenes from the same parts. The busy flag changes the camera position, the
// floor, the number of tables and guests and the truck's place; kitchen, pad, cook and canvas are
// the same in both.
engine::LoadResult Build(engine::World& w, bool busy) {
    engine::SceneObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // The busy room is larger, so the camera sits higher and further back at the same tilt.
    cam->transform().SetLocalPosition(busy ? Vector3{0, 21, -17} : Vector3{0, 14.5f, -11.5f});
    cam->transform().SetLocalEulerAngles({52, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};

    // Scales the floor's z side; the x side has its own factor. The plain floor comes out at 1.6
    // by 2.0 and the busy one at 2.56 by 3.2.
    const float depth = busy ? 3.2f : 2.0f;
    Mesh(w, "Floor", PrimitiveMesh::Plane, {0, 0, 0}, {1.6f * (busy ? 1.6f : 1.0f), 1, 2.0f * depth / 2.0f},
         {0.86f, 0.76f, 0.6f, 1});

    // Kitchen along the back wall.
    Mesh(w, "Wall", PrimitiveMesh::Box, {0, 1.2f, 9.6f}, {16, 2.4f, 0.4f}, {0.95f, 0.9f, 0.82f, 1});
    Mesh(w, "Counter", PrimitiveMesh::Box, {0, 0.5f, 6.5f}, {10, 1, 1.2f}, {0.55f, 0.6f, 0.68f, 1}, nullptr, true);
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -3.0f : 3.0f;
        engine::SceneObject* cooker = Mesh(w, "Cooker", PrimitiveMesh::Box, {x, 0.6f, 8.2f}, {2.2f, 1.2f, 1.4f},
                                           {0.85f, 0.25f, 0.2f, 1}, nullptr, true);
        // The pan is a child of the scaled cooker, so its numbers are multiplied: widths 0.4 and
        // 0.6 become 0.88 and 0.84, nearly round, and height 0.55 becomes 0.66 above the cooker's
        // centre.
        Mesh(w, "Pan", PrimitiveMesh::Cylinder, {0, 0.55f, 0}, {0.4f, 0.05f, 0.6f}, {0.2f, 0.2f, 0.22f, 1},
             &cooker->transform());
        engine::SceneObject* steam = w.CreateObject("Steam", &cooker->transform());
        steam->transform().SetLocalPosition({0, 0.7f, 0});
        auto* ps = steam->AddComponent<engine::ParticleSystem>();
        ps->startColor = {1, 1, 1, 0.55f};
        ps->startLifetime = 1.4f;
        ps->startSpeed = 0.6f;
        ps->startSize = 0.35f;
        // Negative gravity makes the steam drift upwards instead of falling.
        ps->gravityModifier = -0.08f;
        ps->emissionRate = 10;
        ps->shapeRadius = 0.3f;
        ps->simulationSpace = engine::SimulationSpace::World;
    }
    // Four patties one unit apart, from x -1.5 to 1.5, resting at the counter's top, which is at
    // height 1.
    for (int i = 0; i < 4; ++i)
        Mesh(w, "Patty", PrimitiveMesh::Cylinder, {-1.5f + static_cast<float>(i), 1.08f, 6.5f},
             {0.45f, 0.08f, 0.45f}, {0.55f, 0.3f, 0.15f, 1});

    // Dining room.
    int index = 0;
    const int columns = busy ? 6 : 2, rows = busy ? 5 : 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Centres the columns on x 0: two columns stand at -1.8 and 1.8, six run from -9 to 9.
            // Rows start at z 3 and come 3 units nearer to the camera each time.
            const float x = (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * 3.6f;
            const float z = 3.0f - static_cast<float>(r) * 3.0f;
            // In the plain scene table 1 stays empty, so a free table can be seen; in the busy one
            // all 30 are taken.
            Table(w, {x, 0, z}, index, busy || index != 1);
            ++index;
        }

    // A delivery truck at the side door.
    engine::SceneObject* truck = w.CreateObject("Truck");
    truck->transform().SetLocalPosition({busy ? 9.0f : 3.7f, 0, busy ? -8.0f : -3.4f});
    Mesh(w, "Cargo", PrimitiveMesh::Box, {0, 1.1f, 0.4f}, {1.6f, 1.6f, 2.6f}, {0.95f, 0.95f, 0.95f, 1},
         &truck->transform(), true);
    Mesh(w, "Cab", PrimitiveMesh::Box, {0, 0.8f, -1.5f}, {1.6f, 1.1f, 1.1f}, {0.2f, 0.55f, 0.9f, 1},
         &truck->transform(), true);
    // The four indices cover the corners: 0 and 1 are at x -0.8, 2 and 3 at 0.8, while odd ones
    // sit at z 1.0 and even ones at -1.3. The 90 degree turn lays the cylinder's axis across the
    // truck so it looks like a wheel.
    for (int i = 0; i < 4; ++i)
        Mesh(w, "Wheel", PrimitiveMesh::Cylinder, {i < 2 ? -0.8f : 0.8f, 0.3f, i % 2 ? 1.0f : -1.3f},
             {0.6f, 0.1f, 0.6f}, {0.12f, 0.12f, 0.12f, 1}, &truck->transform(), false, {0, 0, 90});

    // An unlock pad with its price floating over it.
    Mesh(w, "Pad", PrimitiveMesh::Plane, {-2.4f, 0.02f, -3.6f}, {0.16f, 1, 0.16f}, {0.3f, 0.85f, 0.45f, 0.85f});
    engine::SceneObject* price = w.CreateObject("PadPrice");
    price->transform().SetLocalPosition({-2.4f, 1.0f, -3.6f});
    auto* label = price->AddComponent<engine::TextLabel3D>();
    label->text = "解锁 💰50";
    label->fontSize = 0.55f;
    Mesh(w, "Cone", PrimitiveMesh::Cone, {-0.9f, 0.35f, -4.8f}, {0.5f, 0.7f, 0.5f}, {1.0f, 0.55f, 0.1f, 1}, nullptr,
         true);

    // The cook with a stack of boxes in front of him.
    engine::SceneObject* cook = w.CreateObject("Cook");
    // The mover sits on an unscaled root object, so body, head, hat and crates follow and turn
    // with it as one.
    cook->transform().SetLocalPosition({0.8f, 0, -1.8f});
    cook->AddComponent<DemoCook>();
    Mesh(w, "Body", PrimitiveMesh::Capsule, {0, 0.55f, 0}, {0.6f, 0.45f, 0.6f}, {0.96f, 0.96f, 0.96f, 1},
         &cook->transform(), true);
    Mesh(w, "Head", PrimitiveMesh::Sphere, {0, 1.25f, 0}, {0.45f, 0.45f, 0.45f}, {1.0f, 0.8f, 0.62f, 1},
         &cook->transform());
    Mesh(w, "Hat", PrimitiveMesh::Cylinder, {0, 1.58f, 0}, {0.42f, 0.16f, 0.42f}, Color::white(), &cook->transform());
    // Crates are 0.22 high and 0.24 apart, leaving a thin gap between them. The green part drops
    // by 0.1 per crate, so the stack shifts from orange towards red and the boxes can be told
    // apart.
    for (int i = 0; i < 3; ++i)
        Mesh(w, "Crate", PrimitiveMesh::Box, {0, 0.45f + 0.24f * static_cast<float>(i), -0.42f}, {0.42f, 0.22f, 0.3f},
             {0.95f, 0.55f - 0.1f * static_cast<float>(i), 0.2f, 1}, &cook->transform());

    BuildCanvas(w);
    return {};
}

}  // namespace

void Register(engine::World& world) {
    // Both names lead to the same builder and differ in the flag alone, so a change in Build shows
    // up in both scenes.
    world.RegisterScene(Demo, [](engine::World& w, engine::Scene&) { return Build(w, false); });
    world.RegisterScene(DemoBusy, [](engine::World& w, engine::Scene&) { return Build(w, true); });
}

}  // namespace app::BuiltinScenes
