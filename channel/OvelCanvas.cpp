// Forwards the overlay's banner, native-ad and mini-video requests to the ad service and runs the tip label.
#include "channel/OvelCanvas.h"

#include "channel/SDKManager.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Screen.h"

void OvelCanvas::OnCreate() {
    if (CanvasType == OvelCanvasType::other) {
        Instance = this;
        world().KeepAcrossLoads(&sceneObject());
        s_nativeRect = nativeRect;
    }
}

void OvelCanvas::OnUpdate() {
    if (CanvasType == OvelCanvasType::tips && Instance && Instance->objTips && Instance->objTips->activeSelf())
        curTipsShowTimes += world().time().deltaTime;
}

void OvelCanvas::ResetForTests() {
    Instance.Reset();
    s_nativeRect.Reset();
    IsShowingMiniVideo = false;
    curTipsShowTimes = 0;
}

platform::ScreenRect OvelCanvas::ToScreenRect(engine::RectTransform* rect) {
    if (!rect) return {};
    const engine::Rect r = rect->screenRect();
    return {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
}

void OvelCanvas::ShowBanner() { SDKManager::ShowBanner(); }
void OvelCanvas::HideBanner() { SDKManager::HideBanner(); }

void OvelCanvas::ShowNative() { SDKManager::OpenNativeAd(ToScreenRect(s_nativeRect.Get())); }
void OvelCanvas::HideNative() { SDKManager::HideNativeAd(); }

void OvelCanvas::ShowMiniVideo(engine::Transform* /*target*/) {}

void OvelCanvas::HideMiniVideo() {
    IsShowingMiniVideo = false;
    SDKManager::HideMiniVideo();
}

void OvelCanvas::ShowTips(const std::string& tip) {
    OvelCanvas* overlay = Instance.Get();
    if (!overlay) return;
    if (overlay->txtTips) overlay->txtTips->SetText(tip);
    curTipsShowTimes = 0;
    if (overlay->tipRoutine_) overlay->StopRoutine(overlay->tipRoutine_);
    overlay->tipRoutine_ = overlay->StartRoutine(overlay->TipRoutine());
}

engine::Routine OvelCanvas::TipRoutine() {
    if (objTips) objTips->SetActive(true);
    co_await engine::WaitUntil([] { return curTipsShowTimes >= 2.0f; });
    curTipsShowTimes = 0;
    if (objTips) objTips->SetActive(false);
}
