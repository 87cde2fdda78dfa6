// Contents of the demo scene: a floor, coloured stations, a level label, particles and a small UI.
#include "app/render/DemoScene.h"

#include <cmath>
#include <string>

namespace render {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;

namespace {
// Builds two fixed test pictures as draw lists. A Build function sets the camera first, then
// appends world entries and UI commands to a local list that it returns by value, so nothing is
// kept between calls. AddMesh folds position, yaw and scale into one world matrix, and yaw is the
// only rotation a mesh can get there. Order matters in the UI part: commands are drawn in list
// order, so a background goes in before what lies on it and the ad overlay goes in last.
void AddMesh(DrawList& list, PrimitiveKind kind, Vector3 position, Vector3 scale, Color color, float yaw = 0,
             bool shadow = true) {
    list.meshes.push_back({kind, Matrix4x4::TRS(position, Quaternion::Euler(0, yaw, 0), scale), color, shadow});
}
}  // namespace

void AddAdPlaceholder(DrawList& list, float width, float height, int secondsLeft, Rect* closeButton) {
    // On a 540 by 960 screen the panel spans x 43.2 to 496.8 and y 240 to 720. The close button
    // starts 64 left of the panel's right edge and is 52 wide, which leaves a margin of 12 at the
    // right, the same as at the top.
    const Rect panel{width * 0.08f, height * 0.25f, width * 0.84f, height * 0.5f};
    const Rect close{panel.xMax() - 64, panel.y + 12, 52, 52};
    list.ui.push_back(UiRect{{0, 0, width, height}, {0, 0, 0, 0.6f}});
    list.ui.push_back(UiRect{panel, {0.12f, 0.13f, 0.16f, 1}});
    list.ui.push_back(UiText{"广告", {panel.x, panel.y + panel.height * 0.3f, panel.width, 80}, 64, Color::white()});
    list.ui.push_back(UiText{std::to_string(secondsLeft) + " 秒后可关闭",
                             {panel.x, panel.y + panel.height * 0.6f, panel.width, 40}, 28, {0.8f, 0.8f, 0.8f, 1}});
    list.ui.push_back(UiRect{close, {0.3f, 0.3f, 0.34f, 1}});
    list.ui.push_back(UiText{"×", close, 40, Color::white()});  // U+00D7: the text font has it, unlike U+2715
    // The caller gets the very rect that was drawn, in the same pixels, so hit tests match the
    // picture; null skips this.
    if (closeButton) *closeButton = close;
}

DrawList DemoScene::Build(int extraInstances, bool adOverlay) {
    DrawList list;
    const Vector3 eye{0, 11, -9}, target{0, 0, 1.5f};
    list.camera.view = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::one()).inverse();
    // Width and Height are ints: without the cast 540 / 960 would be 0 instead of 0.5625.
    list.camera.projection = Matrix4x4::Perspective(50, static_cast<float>(Width) / Height, 0.3f, 100);

    AddMesh(list, PrimitiveKind::Plane, {0, 0, 0}, {1.4f, 1, 1.6f}, {0.93f, 0.86f, 0.74f, 1}, 0, false);
    // Boxes are centred on their position, so one stands on the floor when y is half its height:
    // 0.5 for height 1, 0.75 for 1.5.
    AddMesh(list, PrimitiveKind::Box, {-2.5f, 0.5f, 1}, {1.6f, 1, 1}, {0.85f, 0.25f, 0.2f, 1}, 20);
    AddMesh(list, PrimitiveKind::Box, {2.4f, 0.75f, 2}, {1, 1.5f, 1}, {0.25f, 0.45f, 0.9f, 1}, -15);
    AddMesh(list, PrimitiveKind::Box, {0.2f, 0.25f, -2.5f}, {2.2f, 0.5f, 0.8f}, {0.95f, 0.75f, 0.2f, 1});
    // A unit cylinder is 2 high, so a y scale of 0.4 makes it 0.8 high and a centre at 0.4 puts
    // its base on the floor.
    AddMesh(list, PrimitiveKind::Cylinder, {-0.6f, 0.4f, 3}, {1.2f, 0.4f, 1.2f}, {0.55f, 0.35f, 0.2f, 1});
    AddMesh(list, PrimitiveKind::Cylinder, {1, 0.6f, 0.2f}, {0.5f, 0.6f, 0.5f}, {0.9f, 0.9f, 0.92f, 1});
    AddMesh(list, PrimitiveKind::Sphere, {-1.2f, 1.6f, -0.5f}, {0.8f, 0.8f, 0.8f}, {0.95f, 0.55f, 0.7f, 1});
    AddMesh(list, PrimitiveKind::Capsule, {3.2f, 1, -1.2f}, {0.7f, 0.5f, 0.7f}, {0.3f, 0.75f, 0.45f, 1});
    AddMesh(list, PrimitiveKind::Cone, {-3.2f, 0.5f, -1.5f}, {0.8f, 1, 0.8f}, {0.6f, 0.4f, 0.85f, 1});
    AddMesh(list, PrimitiveKind::Box, {1.5f, 0.02f, 4.6f}, {3, 0.04f, 1.2f}, {0.2f, 0.8f, 0.9f, 0.5f}, 0, false);
    for (int i = 0; i < extraInstances; ++i) {
        const float angle = static_cast<float>(i) * 0.61f, radius = 4.0f + static_cast<float>(i % 7) * 0.35f;
        // The remainder by 5 picks Box to Cone and leaves out Plane, the last kind, so it depends
        // on the enum's order. Instance 10 is a Box at 6.1 radians and radius 5.05, with a yaw of
        // 305.
        AddMesh(list, static_cast<PrimitiveKind>(i % 5),
                {radius * std::cos(angle), 0.2f + static_cast<float>(i % 3) * 0.3f, 1 + radius * std::sin(angle)},
                {0.3f, 0.3f, 0.3f}, Color::HSVToRGB(static_cast<float>(i) * 0.07f, 0.6f, 0.9f), angle * 50);
    }

    list.labels.push_back({"第1关", {-1.5f, 3.4f, 2.5f}, 0.9f, Color::white()});
    list.labels.push_back({"¥ 25", {1.5f, 0.03f, 4.6f}, 0.6f, {0.1f, 0.2f, 0.3f, 1}, false,
                           Quaternion::Euler(90, 0, 0)});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i);
        list.billboards.push_back({{2.4f + 0.5f * std::cos(a), 1.9f + 0.15f * a, 2 + 0.5f * std::sin(a)}, 0.3f,
                                   {1, 0.85f, 0.2f, 0.9f}});
    }

    list.ui.push_back(UiRect{{0, 0, Width, 120}, {0, 0, 0, 0.35f}});
    list.ui.push_back(UiIcon{"🍔", {24, 16, 88, 88}});
    list.ui.push_back(UiText{"汉堡 x3  Burger", {124, 16, 300, 88}, 34, Color::white(), HorizontalAlign::Left});
    list.ui.push_back(UiImage{{Width - 104, 20, 80, 80}, {0.2f, 0.2f, 0.2f, 0.6f}});
    // Shares its rect with the dim image before it, which stays visible in the unfilled part; 0.7
    // of a turn is 252 degrees.
    list.ui.push_back(UiImage{{Width - 104, 20, 80, 80}, {1, 0.8f, 0.1f, 1}, 0, {0, 0, 1, 1}, FillMethod::Radial360, 0.7f});
    list.ui.push_back(UiImage{{40, 730, 460, 20}, {0.15f, 0.15f, 0.15f, 0.7f}});
    // 0.45 of 460 fills 207 pixels, from x 40 to 247.
    list.ui.push_back(UiImage{{40, 730, 460, 20}, {0.3f, 0.8f, 1, 1}, 0, {0, 0, 1, 1}, FillMethod::Horizontal, 0.45f});
    list.ui.push_back(UiRect{DemoScene::ButtonRect, DemoScene::ButtonColor});
    list.ui.push_back(UiText{"广告", DemoScene::ButtonRect, 44, Color::white()});
    if (adOverlay) AddAdPlaceholder(list, Width, Height, 5);
    return list;
}

DrawList StyleScene::Build() {
    DrawList list;
    list.camera.clearColor = Background;
    // Seen from 10 units, 60 degrees of view over 960 pixels make 83 pixels a unit: the label is 200 pixels
    // below the middle, 66 pixels an em.
    list.camera.view = Matrix4x4::TRS({0, 0, -10}, Quaternion(), Vector3::one()).inverse();
    list.camera.projection = Matrix4x4::Perspective(60, static_cast<float>(DemoScene::Width) / DemoScene::Height,
                                                    0.3f, 100);
    // World x = 0 lands on pixel column 270, which is also the right edge of Panel; moving either
    // one changes how much of the label is covered.
    list.labels.push_back({"标签标签", {0, -2.4f, 0}, 0.8f, LabelColor});

    const std::string words = Words;
    list.ui.push_back(UiText{words, RegularText, TextSize, Color::white(), HorizontalAlign::Left});
    list.ui.push_back(UiText{"<b>" + words + "</b>", BoldText, TextSize, Color::white(), HorizontalAlign::Left});
    list.ui.push_back(UiText{"<color=#FF3030>升级人物</color>速度", ColorText, TextSize, Color::white(),
                             HorizontalAlign::Left});
    UiImage circle{Circle};
    circle.shape = ImageShape::Circle;
    UiImage ring{Ring};
    ring.shape = ImageShape::Ring;
    ring.ringWidth = RingWidth;
    UiImage rounded{Rounded};
    rounded.shape = ImageShape::RoundedRect;
    rounded.cornerRadius = CornerRadius;
    list.ui.insert(list.ui.end(), {circle, ring, rounded});
    list.ui.push_back(UiRect{Panel, PanelColor});
    return list;
}

}  // namespace render
