// Scene-load reactions and the every-third-pay-in interstitials.
#include "flow/Global.h"

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// Reacts to scene loads and paces the ads. OnCreate subscribes to loads and OnStart keeps the
// object alive across them, so one instance handles each later scene until OnDestroy unsubscribes.
// The scene's name selects the overlay and whether OnUpdate asks for timed interstitials, while a
// static counter triggers others after pay-ins.
Global::Global() { RegisterInvoke("HideMiniVideoAgain", &Global::HideMiniVideoAgain); }
Global::Global(const Global& o) : Component(o), showGamingInterstitial(o.showGamingInterstitial) {
    RegisterInvoke("HideMiniVideoAgain", &Global::HideMiniVideoAgain);
}

void Global::OnCreate() {
    engine::Handle<Global> self(this);
    // Captures a handle, so a load reported after this object is gone does nothing.
    sceneToken_ = world().SubscribeSceneLoaded([self](engine::Scene& scene) {
        if (Global* g = self.Get()) g->OnSceneLoaded(scene);
    });
    engine::Log::Info("@@## SceneName");
}

void Global::OnStart() { world().KeepAcrossLoads(&sceneObject()); }

void Global::OnDestroy() {
    if (sceneToken_) world().UnsubscribeSceneLoaded(sceneToken_);
    sceneToken_ = 0;
}

void Global::OnSceneLoaded(engine::Scene& scene) {
    const std::string& name = scene.name();
    engine::Log::Info("@@## SceneName: " + name);
    showGamingInterstitial = name == "SampleScene";
    // The flag is static, so the banner is requested on the first scene load only.
    if (!showBanner) {
        showBanner = true;
        OvelCanvas::ShowBanner();
    }
    if (name == "TownScene") {
        OvelCanvas::ShowMiniVideo(nullptr);
        // Pay-ins from before the town do not count towards the next interstitial.
        ResetGameUpgradeOrUnlockTimes();
        SDKManager::HomeEvents();
        return;
    }
    if (name == "SampleScene") SDKManager::StartCountGamingInterstitialTimes();
    OvelCanvas::HideMiniVideo();
    // The repeat also hides a mini video that appears just after the first call.
    Invoke("HideMiniVideoAgain", 0.5f);
}

void Global::HideMiniVideoAgain() { OvelCanvas::HideMiniVideo(); }

void Global::OnUpdate() {
    if (showGamingInterstitial) SDKManager::ShowInterstitialByServerTimes(SDKManager::Int_Gaming);
}

void Global::AddGameUpgradeOrUnlockTimes() {
    ++GameUpgradeOrUnlockTimes;
    // The first two calls only count; the third shows the ads and starts again from 0.
    if (GameUpgradeOrUnlockTimes >= 3) {
        SDKManager::ShowInterstitial(SDKManager::Int_Gaming, false, 0, false, false);
        SDKManager::ShowInterstitial(SDKManager::Int_Gaming, true, 0, false, false);
        GameUpgradeOrUnlockTimes = 0;
    }
}
