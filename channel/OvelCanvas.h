// The channel overlay: one component on several interface objects, each kind with its own job, and the static face
// through which the rest of the game shows the banner, native ad, mini-video and the short tip.
#pragma once

#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/view/Sprite.h"
#include "platform/ChannelSdk.h"

namespace engine {
class Transform;
class RectTransform;
class Text;
class Button;
class Image;
class Camera;
struct AsyncOperation;
}  // namespace engine

class CheatPanel;
class PopupExitGame;

enum class OvelCanvasType {
    other = 0,
    feedbackBtn = 1,
    feedbackWin = 2,
    oppoCenter = 3,
    tips = 4,
    exit = 5,
    privacy = 6,
    userAgreement = 7,
    miniVideo = 8,
    loading = 9
};

class OvelCanvas : public engine::Component {
public:
    OvelCanvasType CanvasType = OvelCanvasType::other;
    engine::Handle<engine::RectTransform> miniVideoRect;
    engine::Handle<engine::RectTransform> targetMiniVideoRect;
    engine::Handle<engine::RectTransform> nativeRect;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::Button> cheatBtn;
    engine::Handle<CheatPanel> cheatPanel;
    engine::Handle<PopupExitGame> exitGame;
    engine::Handle<engine::Text> txtTips;
    engine::Handle<engine::SceneObject> objTips;
    engine::Handle<engine::Button> btnFeedBack;
    engine::Handle<engine::SceneObject> feedBackWin;
    engine::Handle<engine::Button> btnFeedBackClose;
    engine::Handle<engine::Text> txtFeedBackInfo;
    engine::Handle<engine::Button> btnOppoCenter;
    engine::Handle<engine::Button> btnPrivacy;
    engine::Handle<engine::Button> btnUserAgreement;
    engine::Handle<engine::Image> imgLoading;
    engine::Handle<engine::Image> imgLoadingBg;
    std::string loadingSceneName;
    engine::AssetRef<engine::Sprite> logoSplash;
    // The running load of the "loading" kind; it waits unactivated until the bar is full.
    std::shared_ptr<engine::AsyncOperation> loadingHandle;
    float targetProgress = 0;

    static constexpr const char* TownSceneName = "TownScene";
    static constexpr const char* ConfigFileName = "config.txt";

    static inline engine::Handle<OvelCanvas> Instance;
    static inline engine::Handle<engine::RectTransform> s_miniVideoRect;
    static inline engine::Handle<engine::RectTransform> s_targetMiniRect;
    static inline engine::Handle<engine::RectTransform> s_nativeRect;
    static inline engine::Handle<engine::Camera> s_uiCamera;
    static inline bool miniVideoRectInit = false;
    static inline bool IsShowingMiniVideo = false;
    // Game seconds the current tip has been up, counted by the "tips" overlay.
    static inline float curTipsShowTimes = 0;

    static void ShowBanner();
    static void HideBanner();
    static void ShowNative();
    static void HideNative();
    // Placed once per process (until ResetRect) over the target, and requested only in the town.
    static void ShowMiniVideo(engine::Transform* target);
    static void HideMiniVideo();
    // Shown for 2 s of game time; a new tip replaces the current one and starts the 2 s again.
    static void ShowTips(const std::string& tip);
    static void ResetRect();
    // Closes the banner, mini-video and native ad before switching test mode on (they could not be closed
    // afterwards), then flips it. Returns the new test mode.
    static bool ToggleTestMode();
    // The developer keys of the exit overlay (T toggles test mode) work only in cheat and development builds.
    static bool DeveloperKeysAllowed();

    // A rect's screen bounds in the channel's convention (origin top-left); empty without a rect.
    static platform::ScreenRect ToScreenRect(engine::RectTransform* rect);
    static void ResetForTests();

    void ShowMiniRect();
    void HideMiniRect();
    void Cheat();
    void OpenFeedBackWin();
    void CloseFeedBackWin();
    void OpenOppoCenter();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CreateOther();
    // This object's button (added when there is none) calling `action` on this overlay.
    void BindOwnButton(void (OvelCanvas::*action)());
    void CountTipTime();
    void LoadConfig();
    void UpdateLoading();
    engine::Routine TipRoutine();
    engine::RoutineId tipRoutine_{};
    // Tips overlays alive (created and not destroyed) in the world.
    static inline int liveTipCounters_ = 0;
};
