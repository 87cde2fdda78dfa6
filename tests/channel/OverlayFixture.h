// Channel tests with the streaming assets, input and scenes the overlay kinds need, and overlays built in one batch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ChannelFixture.h"
#include "channel/AndroidManager.h"
#include "channel/CheatsManager.h"
#include "channel/DevelopmentModeOnly.h"
#include "channel/PopupExitGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/StreamingAssets.h"

// Extends the channel fixture with scripted assets and input, and builds overlays whose effects
// tests read from the world and the call log. The constructor installs the services, resets the
// statics and registers three scenes. The statics and the input source are global, so the
// destructor resets them as well, or one test's settings would reach the next. Table tests call
// NewWorld between cases and must fetch their objects anew afterwards.
class OverlayTest : public ChannelTest {
protected:
    OverlayTest() : assets(std::make_shared<platform::ScriptedStreamingAssets>(log)) {
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        s.androidSettings = android;
        s.streamingAssets = assets;
        // The set is built afresh, so the base fixture's kit, channel and settings are passed
        // along with the assets; a field left out here would be empty in the installed set.
        platform::Services::Install(s);
        ResetOverlayStatics();
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::SetSource(input);
        for (const char* name : {"TownScene", "SampleScene", "Main"})
            world->RegisterScene(name, [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
    }
    ~OverlayTest() override {
        engine::Input::Reset();
        ResetOverlayStatics();
    }

    void ResetOverlayStatics() {
        DevelopmentModeOnly::IsDevelopmentBuild = devBuild_;
        PopupExitGame::IsActive = false;
        PopupExitGame::QuitRequested = false;
        PopupExitGame::QuitHandler = nullptr;
        CheatsManager::ResetForTests();
    }
    // A fresh world with the scenes registered again, for table cases.
    void NewWorld() {
        // The old world goes first, so that anything its teardown writes to the statics is wiped
        // by the resets that follow.
        world.reset();
        ResetChannelStatics();
        ResetOverlayStatics();
        world = std::make_unique<engine::World>();
        for (const char* name : {"TownScene", "SampleScene", "Main"})
            world->RegisterScene(name, [](engine::World&, engine::Scene&) { return engine::LoadResult{}; });
        // Cleared last, so that calls logged while the old world was torn down are not counted in
        // the next case.
        log->Clear();
    }
    void SetPackageMode(const std::string& mode) { android->customSettings = "PackageMode_" + mode + AndroidManager::PWD_PACKAGEMODE; }

    // Fields set by `setup` are in place before the overlay's OnCreate runs, as content sets them.
    OvelCanvas* MakeOverlay(const std::string& name, OvelCanvasType type,
                            const std::function<void(OvelCanvas&, engine::SceneObject&)>& setup = {}) {
        world->BeginBatch();
        engine::SceneObject* obj = world->CreateObject(name);
        auto* overlay = obj->AddComponent<OvelCanvas>();
        overlay->CanvasType = type;
        if (setup) setup(*overlay, *obj);
        world->EndBatch();
        return overlay;
    }
    engine::Button* AddButton(engine::SceneObject& parent, const std::string& name) {
        return world->CreateObject(name, &parent.transform())->AddComponent<engine::Button>();
    }
    // Several ads share the names OpenAdInRect and CloseAd and differ in their first argument.
    // Calls without arguments are passed over before args[0] is read.
    int CountCalls(const std::string& name, const std::string& firstArg) const {
        int n = 0;
        for (const auto& c : log->Calls())
            if (c.name == name && !c.args.empty() && c.args[0] == firstArg) ++n;
        return n;
    }
    void PressKey(const char* key) {
        input->PressKey(key);
        Frame(2);
    }

    std::shared_ptr<platform::ScriptedStreamingAssets> assets;
    std::shared_ptr<engine::ScriptedInput> input;

private:
    // Initialised before the constructor body runs, and so before the first ResetOverlayStatics. A
    // test may change the flag, and each reset puts this value back.
    const bool devBuild_ = DevelopmentModeOnly::IsDevelopmentBuild;
};
