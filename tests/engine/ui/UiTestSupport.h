// A small UI world for tests: a fresh world, a scripted touch, the 1080 x 1920 reference screen, panel builders.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/Screen.h"

namespace uitest {

using namespace engine;

inline constexpr float kDt = 1.0f / 30.0f;

// A scenario's world; scenarios derive from it so a test can build several fresh ones in a table.
struct UiWorld {
    World world;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();

    UiWorld() {
        Screen::Reset();
        Input::Reset();
        Input::SetSource(input);
    }
    virtual ~UiWorld() {
        Input::Reset();
        Screen::Reset();
        UiMethods::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Runs frames until the scripted input has no steps left.
    void Play() {
        while (input->pendingSteps() > 0) Step();
    }
    UISystem& ui() { return world.GetSystem<UISystem>(); }

    // A UI object under `parent`, anchored at the parent's centre.
    RectTransform* MakeRect(Transform& parent, const char* name, Vector2 pos, Vector2 size) {
        RectTransform* rt = CreateUiObject(world, name, &parent);
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    Image* Panel(Transform& parent, const char* name, Vector2 pos, Vector2 size) {
        return MakeRect(parent, name, pos, size)->sceneObject().AddComponent<Image>();
    }
    Button* MakeButton(Transform& parent, const char* name, Vector2 pos, Vector2 size) {
        Image* img = Panel(parent, name, pos, size);
        return img->sceneObject().AddComponent<Button>();
    }
    // The name of the top raycast target at the point, "" for none.
    std::string TopAt(Vector2 p) {
        Graphic* g = ui().Raycast(p);
        return g ? g->sceneObject().name() : std::string();
    }
};

struct UiFixture : ::testing::Test, UiWorld {};

// Counts a selectable's press, release and click events.
struct Clicks {
    int press = 0, release = 0, click = 0;
    void Watch(Button& b) {
        b.onPress.AddListener([this] { ++press; });
        b.onRelease.AddListener([this] { ++release; });
        b.onClick.AddListener([this] { ++click; });
    }
};

}  // namespace uitest
