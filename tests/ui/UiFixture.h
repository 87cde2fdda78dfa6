// A world per test with scripted outside services on one call log, a memory store and the ui managers reset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/AudioClip.h"
#include "engine/view/AudioSource.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/JoystickManager.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

// Gives each ui test a fresh world whose outside services are scripted and write to one shared
// call log. This function clears the state that managers keep in statics; the fixture calls it
// before the world is built and again after it is destroyed, so nothing passes from one test to
// the next. The helpers create sources and managers in that world and move it forward in fixed
// frames.
inline void ResetUiStatics() {
    HapticManager::Instance.Reset();
    HapticManager::hapticEnabled = true;
    SoundManager::SetInstance(nullptr);
    JoystickManager::Instance.Reset();
    SDKManager::ResetForTests();
    OvelCanvas::ResetForTests();
}

class UiTest : public ::testing::Test {
protected:
    // A power of two, so float sums of frames are exact: 8 frames are 0.25 s with no rounding at a
    // time limit.
    static constexpr float Dt = 1.0f / 32.0f;

    UiTest()
        : log(std::make_shared<platform::CallLog>()),
          kit(std::make_shared<platform::ScriptedPublisherKit>(log)),
          channel(std::make_shared<platform::ScriptedChannelSdk>(log)),
          haptics(std::make_shared<platform::ScriptedHaptics>(log)) {
        ResetUiStatics();
        platform::Services s;
        s.kit = kit;
        s.channel = channel;
        s.haptics = haptics;
        // Services are installed before the world is made, so components find them from the start.
        // The log is declared ahead of the services because members are initialized in that order
        // and all three receive it.
        platform::Services::Install(s);
        world = std::make_unique<engine::World>();
    }
    ~UiTest() override {
        // The world goes first, while the services and the store its components may use are still
        // there; statics and services follow.
        world.reset();
        ResetUiStatics();
        platform::Services::Reset();
    }

    // How many recorded calls, written as "Name(args)", contain `text`.
    int LinesWith(std::string_view text) const {
        int n = 0;
        // A line counts once even if the text occurs in it twice.
        for (const std::string& line : log->Lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(Dt);
    }

    // A source on its own child of `parent`, with a short synthesized clip.
    engine::AudioSource* MakeSource(engine::SceneObject& parent, const std::string& name, float length = 0.05f,
                                    bool loop = false) {
        auto* s = world->CreateObject(name, &parent.transform())->AddComponent<engine::AudioSource>();
        // Length is in seconds; the default 0.05 s is over after two frames at normal pitch.
        s->clip = engine::AudioClip::Synth(name, engine::Waveform::Sine, 440, length);
        s->loop = loop;
        return s;
    }

    // A manager with all five sources, built in one batch so the fields are set before it is created.
    SoundManager* MakeSoundManager(bool modifyPitch = true, float pickupPitch = 1.0f) {
        world->BeginBatch();
        auto* obj = world->CreateObject("Sound");
        auto* m = obj->AddComponent<SoundManager>();
        m->modifyPitch = modifyPitch;
        m->pickupSound = MakeSource(*obj, "pickup");
        // Set before the batch ends, because the manager takes the pitch it finds on the source as
        // the base of its climb.
        m->pickupSound->SetPitch(pickupPitch);
        m->dropSound = MakeSource(*obj, "drop");
        // Ten times the default length, so a test can still find it playing several frames later.
        m->collectCoinSound = MakeSource(*obj, "collect", 0.5f);
        m->spendCoinSound = MakeSource(*obj, "spend");
        m->backgroundMusic = MakeSource(*obj, "music", 10.0f, true);
        world->EndBatch();
        return m;
    }

    std::shared_ptr<platform::CallLog> log;
    std::shared_ptr<platform::ScriptedPublisherKit> kit;
    std::shared_ptr<platform::ScriptedChannelSdk> channel;
    std::shared_ptr<platform::ScriptedHaptics> haptics;
    // Declared before the world and so destroyed after it; preferences set by a test stay in this
    // store unless the test installs another.
    engine::Prefs::ScopedStore store;
    std::unique_ptr<engine::World> world;
};
