// What the player reads on the shipped game's labels: markup styles the text and is never shown.
#include "tests/scenarios/Scenario.h"

#include <cmath>

#include "app/game/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Screen.h"

namespace {

class RenderScenario : public Scenario {};

TEST_F(RenderScenario, TheCookUpgradePadReadsWithoutItsTags) {
    Start();
    Seconds(1);
    const std::optional<app::DrawnText> pad = FindText("升级人物");
    ASSERT_TRUE(pad) << "the cook's upgrade pad label is not drawn";
    EXPECT_EQ(pad->text, "升级人物: \n速度+1");
    EXPECT_EQ(pad->markup, "<b>升级人物:</b> \n<i>速度+1</i>");
    for (const app::DrawnText& t : Texts()) {
        for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<color", "</color>", "<size", "</size>"})
            EXPECT_EQ(t.text.find(tag), std::string::npos) << "a tag is drawn: " << t.text;
    }
}

// The shape the frame draws for a UI object, found by its on-screen rect; none when it is not drawn. The frame is
// extracted at the engine screen's own size, so window pixels are screen points with y flipped.
std::optional<render::ImageShape> ShapeOf(const render::DrawList& list, engine::SceneObject* object) {
    auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    const engine::Rect r = rt->screenRect();
    const float top = static_cast<float>(engine::Screen::height()) - r.y - r.height;
    for (const render::UiCommand& c : list.ui) {
        const auto* img = std::get_if<render::UiImage>(&c);
        if (img && std::abs(img->rect.x - r.x) < 0.5f && std::abs(img->rect.width - r.width) < 0.5f &&
            std::abs(img->rect.y - top) < 0.5f)
            return img->shape;
    }
    return std::nullopt;
}

TEST_F(RenderScenario, RoundAndRoundedSpritesAreDrawnWithTheirShape) {
    Start();
    Seconds(1);
    // Hold the finger down away from the HUD so the joystick shows.
    input->PointerDown({540, 700});
    Frames(2);
    input->PointerMove({600, 760});
    Frames(2);
    render::DrawList list;
    app::ExtractScene(world(), {engine::Screen::width(), engine::Screen::height(), {}, {}}, list);
    EXPECT_EQ(ShapeOf(list, Find("Joystick/Ring")), render::ImageShape::Ring);
    EXPECT_EQ(ShapeOf(list, Find("Joystick/Ring/Knob")), render::ImageShape::Circle);
    EXPECT_EQ(ShapeOf(list, Find("HUD/CoinPanel")), render::ImageShape::RoundedRect);
    EXPECT_EQ(ShapeOf(list, Find("HUD/CoinPanel/Icon")), render::ImageShape::Circle);
    input->PointerUp();
    Frames(1);
}

}  // namespace
