// The UI module's content registration: a panel loaded from JSON, with a sprite, a text and a bound button.
#include <gmock/gmock.h>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/view/ViewTypes.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace uitest;
using ::testing::HasSubstr;

namespace {

struct LevelLabel : Component {
    // Stays 0 until Open runs, so the argument 1 in the panel is enough to prove the call.
    int opened = 0;
    void Open(int level) { opened = level; }
};

struct UiContent : UiFixture {
    // The types and the bound method have to be registered before a test loads the panel, which
    // refers to them by name. The Star sprite has to exist by then too. UiWorld's destructor
    // clears the methods, so each test registers them afresh.
    UiContent() {
        RegisterViewTypes();
        RegisterUiTypes();
        RegisterComponent<LevelLabel>("LevelLabel");
        UiMethods::Register<LevelLabel>("LevelLabel", "Open", &LevelLabel::Open);
        LoadResult r = Content::AddFiles(world, {{"assets/Ui.json", R"({"assets": [
            {"kind": "Sprite", "name": "Star", "fields": {"shape": "Circle", "glyph": "⭐", "size": [64, 64]}}]})"}});
        EXPECT_TRUE(r.ok) << r.error;
    }
    // Assets are shared beyond the world, so they are cleared for the next test. This body runs
    // before the base destructor, while the world still exists.
    ~UiContent() override { Assets::Clear(); }
};

// The fill amount of 2 and the slider value of 5 are out of range so that the clamping shows.
// Object references are paths from the root, and Hud/Bar/Fill names an object that appears only
// later in the text. The label turns raycastTarget off to stay out of hit testing.
const char* kPanel = R"({"objects": [{"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 100], "sizeDelta": [300, 120]}},
        {"type": "Image", "fields": {"sprite": "Star", "type": "Filled", "fillAmount": 2}},
        {"type": "Button", "fields": {"onClick": [{"target": "Hud/Play", "component": "LevelLabel", "method": "Open", "argument": 1}]}},
        {"type": "LevelLabel"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"text": "第1关", "fontSize": 48, "alignment": "MiddleLeft", "raycastTarget": false}}]}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "fields": {"fillRect": "Hud/Bar/Fill", "value": 5}}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}
  ]}]})";

}  // namespace

TEST_F(UiContent, APanelLoadsAndItsButtonCallsTheBoundMethod) {
    LoadResult r = Content::LoadSceneFromJson(world, "Menu", kPanel);
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* play = world.FindObject("Play");
    auto* img = play->GetComponent<Image>();
    EXPECT_EQ(img->sprite->name, "Star");
    // The 2 from the JSON ends up clamped like a value given to SetFillAmount.
    EXPECT_EQ(img->fillAmount(), 1.0f);
    EXPECT_EQ(play->transform().Find("Label")->sceneObject().GetComponent<Text>()->text, "第1关");
    auto* slider = world.FindObject("Bar")->GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 1.0f);  // clamped to its range once enabled
    EXPECT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    // The button is 300 wide around x 540 and 120 high, so this is its centre.
    input->Tap({540, 160});  // the button spans y 100..220 from the bottom edge
    Play();
    EXPECT_EQ(play->GetComponent<LevelLabel>()->opened, 1);
}

TEST_F(UiContent, AnUnregisteredMethodIsALoadError) {
    std::string text = kPanel;
    // The 6 counts the quotes around Open. They make the search match the complete JSON string,
    // whose first occurrence is the method entry of onClick.
    text.replace(text.find("\"Open\""), 6, "\"Opn\"");
    // The wrong name has to be reported while loading, not at the first click.
    LoadResult r = Content::LoadSceneFromJson(world, "Menu", text);
    ASSERT_FALSE(r.ok);
    // The error gives the path to the entry, with 0 as its index in the onClick list.
    EXPECT_THAT(r.error, HasSubstr("onClick/0/method"));
    EXPECT_THAT(r.error, HasSubstr("LevelLabel.Opn is not registered"));
}
