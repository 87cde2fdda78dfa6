// The overlay kinds (persistent overlay, feedback, more games, tips, exit keys, privacy, mini-video slot, loading)
// and the static banner, native-ad, mini-video and tip operations the rest of the game calls.
#include "channel/OvelCanvas.h"

#include <algorithm>

#include "channel/AndroidManager.h"
#include "channel/CheatPanel.h"
#include "channel/DevelopmentModeOnly.h"
#include "channel/PopupExitGame.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "platform/Services.h"
#include "platform/StreamingAssets.h"

namespace {
// Falls back to `none` when there is no AndroidManager, so CreateOther then hides the cheat button
// just as it does for every mode other than `cheat`.
PackageMode CurrentPackageMode() {
    AndroidManager* android = AndroidManager::Instance();
    return android ? android->PcgMode() : PackageMode::none;
}
}  // namespace

// One-time setup chosen by CanvasType, so the kind must be set before the object is created. The
// listeners that call back into an overlay hold a handle instead of `this`: a click that arrives
// when the overlay is gone finds null and does nothing.
void OvelCanvas::OnCreate() {
    switch (CanvasType) {
        case OvelCanvasType::other:
            CreateOther();
            break;
        case OvelCanvasType::feedbackBtn:
            // Hidden first and shown again only on the two channels named below; elsewhere the
            // object stays off and gets no listener.
            sceneObject().SetActive(false);
            if (SDKManager::EqualChannel({"vivo", "oppo"})) {
                sceneObject().SetActive(true);
                BindOwnButton(&OvelCanvas::OpenFeedBackWin);
            }
            break;
        case OvelCanvasType::feedbackWin: {
            engine::Handle<OvelCanvas> self(this);
            if (btnFeedBackClose)
                btnFeedBackClose->onClick.AddListener([self] {
                    if (OvelCanvas* o = self.Get()) o->CloseFeedBackWin();
                });
            // Without the manager or the label the window keeps the text it was authored with.
            if (AndroidManager* android = AndroidManager::Instance(); android && txtFeedBackInfo)
                txtFeedBackInfo->SetText(android->GetFeedBackInfo(SDKManager::GetChannel()));
            break;
        }
        case OvelCanvasType::oppoCenter:
            sceneObject().SetActive(false);
            if (SDKManager::EqualChannel({"oppo"})) {
                sceneObject().SetActive(true);
                BindOwnButton(&OvelCanvas::OpenOppoCenter);
            }
            break;
        case OvelCanvasType::tips:
            objTips = &sceneObject();
            txtTips = sceneObject().GetComponentInChildren<engine::Text>(true);
            // OnDestroy takes this back. While the count is above zero the persistent overlay
            // leaves the tip clock to the tips kind, otherwise both would add the same frame and a
            // tip would close early.
            ++liveTipCounters_;
            // A persistent overlay authored without a tip label uses this one.
            if (OvelCanvas* overlay = Instance.Get(); overlay && !overlay->objTips) {
                overlay->objTips = objTips;
                overlay->txtTips = txtTips;
            }
            break;
        case OvelCanvasType::exit:
            // Replaces whatever was assigned with the popup on this same object; when there is
            // none, Escape does nothing in OnUpdate.
            exitGame = GetComponent<PopupExitGame>();
            break;
        case OvelCanvasType::privacy: {
            engine::Button* button = GetComponent<engine::Button>();
            if (!button) button = sceneObject().AddComponent<engine::Button>();
            button->onClick.AddListener([] { SDKManager::OpenPrivacy(); });
            break;
        }
        case OvelCanvasType::userAgreement: {
            engine::Button* button = GetComponent<engine::Button>();
            if (!button) button = sceneObject().AddComponent<engine::Button>();
            button->onClick.AddListener([] { SDKManager::OpenUserAgree(); });
            break;
        }
        case OvelCanvasType::loading:
            LoadConfig();
            break;
        case OvelCanvasType::miniVideo:
            break;
    }
}

void OvelCanvas::CreateOther() {
    if (Instance && Instance.Get() != this) {
        // The first persistent overlay lives for the process; a scene's own copy steps aside.
        world().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
    // Copied into statics so that the static operations work without an overlay pointer. This
    // comes after the duplicate check, so a scene's discarded copy cannot replace the rects of the
    // overlay that stays.
    s_miniVideoRect = miniVideoRect;
    s_targetMiniRect = targetMiniVideoRect;
    s_nativeRect = nativeRect;
    s_uiCamera = uiCamera;
    if (!cheatBtn) return;
    // Only the package mode counts here: a development build in another mode still hides this
    // button, although DeveloperKeysAllowed accepts it.
    if (CurrentPackageMode() != PackageMode::cheat) {
        cheatBtn->sceneObject().SetActive(false);
        return;
    }
    engine::Handle<OvelCanvas> self(this);
    cheatBtn->onClick.AddListener([self] {
        if (OvelCanvas* o = self.Get()) o->Cheat();
    });
}

// Reuses the object's button and adds one only when it is missing. The member pointer lets the
// feedback and more-games kinds share the same handle-guarded listener.
void OvelCanvas::BindOwnButton(void (OvelCanvas::*action)()) {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) button = sceneObject().AddComponent<engine::Button>();
    engine::Handle<OvelCanvas> self(this);
    button->onClick.AddListener([self, action] {
        if (OvelCanvas* o = self.Get()) (o->*action)();
    });
}

// The miniVideo kind ties the mini-video to its object's active state: enabling requests it,
// disabling closes it. The null target keeps the one already held in s_targetMiniRect.
void OvelCanvas::OnEnable() {
    if (CanvasType == OvelCanvasType::miniVideo) ShowMiniVideo(nullptr);
}

void OvelCanvas::OnDisable() {
    if (CanvasType == OvelCanvasType::miniVideo) HideMiniVideo();
}

void OvelCanvas::OnDestroy() {
    // A duplicate removed by CreateOther has the same kind, so the identity test is what keeps its
    // destruction from clearing the handle of the overlay that stays.
    if (CanvasType == OvelCanvasType::other && Instance.Get() == this) Instance.Reset();
    if (CanvasType == OvelCanvasType::tips) --liveTipCounters_;
}

void OvelCanvas::OnUpdate() {
    switch (CanvasType) {
        case OvelCanvasType::exit:
            // Repeated presses are harmless to the popup's state, because PopupExitGame::Show
            // returns while IsActive is set.
            if (engine::Input::GetKeyDown("escape") && exitGame) exitGame->Show();
            if (engine::Input::GetKeyDown("t") && DeveloperKeysAllowed()) ToggleTestMode();
            break;
        case OvelCanvasType::tips:
            CountTipTime();
            break;
        case OvelCanvasType::other:
            // With no tips overlay in the scene the persistent one counts, so a tip never stays up for good.
            if (liveTipCounters_ == 0 && Instance.Get() == this) CountTipTime();
            break;
        case OvelCanvasType::loading:
            UpdateLoading();
            break;
        default:
            break;
    }
}

// Whichever overlay calls this, it is the persistent overlay's tip object that decides: time is
// added only while that object is switched on. The sum is what TipRoutine waits for.
void OvelCanvas::CountTipTime() {
    if (Instance && Instance->objTips && Instance->objTips->activeSelf()) curTipsShowTimes += world().time().deltaTime;
}

// ---- loading screen

void OvelCanvas::LoadConfig() {
    // The words are searched for anywhere in the text and independently of each other. A text with
    // neither leaves the picture alone and starts no load, so UpdateLoading then returns at once.
    const std::string config = platform::Services::Instance().streamingAssets->ReadText(ConfigFileName);
    if (config.find("splash") != std::string::npos) {
        if (imgLoadingBg && logoSplash)
            imgLoadingBg->sprite = logoSplash.asset;
        else
            engine::Log::Warning("@@## config.txt asks for the splash but the loading screen has no splash image");
    }
    if (config.find("mainscene") != std::string::npos) {
        if (loadingSceneName.empty()) {
            engine::Log::Warning("@@## config.txt asks for the main scene but loadingSceneName is empty");
            return;
        }
        loadingHandle = world().LoadSceneAsync(loadingSceneName);
        // Held back so that the new scene cannot replace this screen before UpdateLoading has
        // filled the bar.
        loadingHandle->allowSceneActivation = false;
    }
}

void OvelCanvas::UpdateLoading() {
    if (!loadingHandle) return;
    const float dt = world().time().deltaTime;
    // A load held back from activation stops at 0.9: that is "loaded" here; the bar then fills up on its own.
    const bool loaded = loadingHandle->isDone || loadingHandle->progress >= 0.9f;
    if (!loaded) {
        // Closes a share of the remaining gap each frame: with the bar at 0.1, progress 0.5 and a
        // 0.1 s frame it moves by 0.4 * 0.05 to 0.12. The clamp stops a very long frame from
        // overshooting, as 3 s would otherwise give a factor of 1.5.
        targetProgress += (loadingHandle->progress - targetProgress) * std::clamp(dt * 0.5f, 0.0f, 1.0f);
    } else {
        // From here the bar grows by a constant 0.5 per second, so a bar at 0.2 needs 1.6 s more.
        // The cap makes it end at exactly 1, which releases the scene below.
        targetProgress = std::min(1.0f, targetProgress + dt * 0.5f);
        // Activating the held load replaces the loading scene, this overlay included.
        if (targetProgress >= 1.0f) loadingHandle->allowSceneActivation = true;
    }
    if (imgLoading) imgLoading->SetFillAmount(targetProgress);
}

// ---- instance operations

void OvelCanvas::ShowMiniRect() { ShowMiniVideo(nullptr); }
void OvelCanvas::HideMiniRect() { HideMiniVideo(); }

void OvelCanvas::Cheat() {
    if (CheatPanel* panel = cheatPanel.Get())
        panel->Show();
    else
        engine::Log::Warning("@@## the overlay has no cheat panel");
}

void OvelCanvas::OpenFeedBackWin() {
    if (engine::SceneObject* win = feedBackWin.Get())
        win->SetActive(true);
    else
        engine::Log::Info("can't find FeedBack Window");
}

// Runs on the window's own overlay, whereas OpenFeedBackWin runs on the button's overlay and
// switches on the object it refers to.
void OvelCanvas::CloseFeedBackWin() { sceneObject().SetActive(false); }

void OvelCanvas::OpenOppoCenter() { SDKManager::ShowOppoCenter(); }

// ---- static face

void OvelCanvas::ResetForTests() {
    // These statics outlive a world, so they are cleared by hand. The tips count is left out: it
    // falls as the tips overlays are destroyed.
    Instance.Reset();
    s_miniVideoRect.Reset();
    s_targetMiniRect.Reset();
    s_nativeRect.Reset();
    s_uiCamera.Reset();
    miniVideoRectInit = false;
    IsShowingMiniVideo = false;
    curTipsShowTimes = 0;
}

platform::ScreenRect OvelCanvas::ToScreenRect(engine::RectTransform* rect) {
    if (!rect) return {};
    const engine::Rect r = rect->screenRect();
    // Engine rects grow upwards from the bottom, so the distance from the top is the screen height
    // minus the upper edge. On a 1920 high screen a rect at y 100 with height 300 has its upper
    // edge at 400 and gets y 1520.
    return {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
}

void OvelCanvas::ShowBanner() { SDKManager::ShowBanner(); }
void OvelCanvas::HideBanner() { SDKManager::HideBanner(); }

// The rect is measured on each call, so the ad takes the place the layout has at that moment.
void OvelCanvas::ShowNative() { SDKManager::OpenNativeAd(ToScreenRect(s_nativeRect.Get())); }
void OvelCanvas::HideNative() { SDKManager::HideNativeAd(); }

// Moves nothing itself; the next ShowMiniVideo copies size and position from the target again.
void OvelCanvas::ResetRect() { miniVideoRectInit = false; }

void OvelCanvas::ShowMiniVideo(engine::Transform* target) {
    // The argument counts only while no target is held; a later, different target is ignored.
    if (target && !s_targetMiniRect) s_targetMiniRect = target->sceneObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* mini = s_miniVideoRect.Get();
    if (!mini) return;
    if (!miniVideoRectInit) {
        // Set even when there is no target; the rect then keeps its authored place until ResetRect
        // allows another try.
        miniVideoRectInit = true;
        if (engine::RectTransform* goal = s_targetMiniRect.Get()) {
            const engine::Vector2 size = goal->size();
            mini->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
            mini->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
            engine::Vector3 screen = goal->screenPosition();
            engine::Canvas* goalCanvas = goal->canvas();
            // A target on a canvas that is not screen-space has a world position, which the
            // interface camera must project before it can be used as a screen point.
            if (engine::Camera* camera = s_uiCamera.Get(); camera && goalCanvas && !goalCanvas->isScreenSpace())
                screen = camera->WorldToScreenPoint(goal->transform().position());
            // Under a screen-space canvas world units are screen pixels, so the screen point is the position.
            mini->transform().SetPosition({screen.x, screen.y, mini->transform().position().z});
        }
    }
    engine::World* world = engine::World::CurrentOrNull();
    // Checked after the placement, so a call outside the town may still move the rect, but it
    // requests no ad and leaves IsShowingMiniVideo as it was.
    if (!world || world->activeSceneName() != TownSceneName) return;
    IsShowingMiniVideo = true;
    SDKManager::OpenMiniVideo(ToScreenRect(mini));
}

void OvelCanvas::HideMiniVideo() {
    // PopupExitGame::Show must read this flag before it calls here, or it would not know to bring
    // the mini-video back.
    IsShowingMiniVideo = false;
    SDKManager::HideMiniVideo();
}

bool OvelCanvas::ToggleTestMode() {
    if (!SDKManager::TestMode) {
        HideBanner();
        HideMiniVideo();
        HideNative();
    }
    // Switching test mode off reopens nothing; each ad returns with its next show call.
    SDKManager::TestMode = !SDKManager::TestMode;
    engine::Log::Info(std::string("@@## TestMode ") + (SDKManager::TestMode ? "on" : "off"));
    return SDKManager::TestMode;
}

bool OvelCanvas::DeveloperKeysAllowed() { return DevelopmentModeOnly::IsTesterBuild(); }

void OvelCanvas::ShowTips(const std::string& tip) {
    OvelCanvas* overlay = Instance.Get();
    if (!overlay) return;
    if (overlay->txtTips) overlay->txtTips->SetText(tip);
    // Zeroed before the new routine starts, as a count left from the previous tip could end the
    // new one too soon. A second tip shown 1.5 s into the first therefore closes at 3.5 s. The old
    // routine is stopped so that it cannot hide the new tip.
    curTipsShowTimes = 0;
    if (overlay->tipRoutine_) overlay->StopRoutine(overlay->tipRoutine_);
    overlay->tipRoutine_ = overlay->StartRoutine(overlay->TipRoutine());
}

engine::Routine OvelCanvas::TipRoutine() {
    // Must come before the wait: CountTipTime adds nothing while the object is off, so the wait
    // would never end.
    if (objTips) objTips->SetActive(true);
    co_await engine::WaitUntil([] { return curTipsShowTimes >= 2.0f; });
    curTipsShowTimes = 0;
    if (objTips) objTips->SetActive(false);
}
