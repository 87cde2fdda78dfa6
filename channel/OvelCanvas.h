// The channel overlay's static face: banner, native ad, mini-video and the short tip, for the rest of the game.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "platform/ChannelSdk.h"

namespace engine {
class Transform;
class RectTransform;
class Text;
}  // namespace engine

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

// So far the persistent overlay ("other") and the tip counter ("tips"); the other kinds arrive with the overlay.
class OvelCanvas : public engine::Component {
public:
    OvelCanvasType CanvasType = OvelCanvasType::other;
    engine::Handle<engine::RectTransform> nativeRect;
    engine::Handle<engine::Text> txtTips;
    engine::Handle<engine::SceneObject> objTips;

    static inline engine::Handle<OvelCanvas> Instance;
    static inline engine::Handle<engine::RectTransform> s_nativeRect;
    static inline bool IsShowingMiniVideo = false;
    // Game seconds the current tip has been up, counted by the "tips" overlay.
    static inline float curTipsShowTimes = 0;

    static void ShowBanner();
    static void HideBanner();
    static void ShowNative();
    static void HideNative();
    // The mini-video is placed by the persistent overlay; with no overlay there is nowhere to place it.
    static void ShowMiniVideo(engine::Transform* target);
    static void HideMiniVideo();
    // Shown for 2 s of game time; a new tip replaces the current one and starts the 2 s again.
    static void ShowTips(const std::string& tip);

    // A rect's screen bounds in the channel's convention (origin top-left); empty without a rect.
    static platform::ScreenRect ToScreenRect(engine::RectTransform* rect);
    static void ResetForTests();

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Routine TipRoutine();
    engine::RoutineId tipRoutine_{};
};
