// The exit confirmation behind the back button, or the channel's own exit dialog where the channel has one.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class PopupExitGame : public engine::Component {
public:
    engine::Handle<engine::Button> btnSure;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Whether the mini-video was up when the popup opened, to bring it back on close.
    bool showMiniVideo = false;

    static inline bool IsActive = false;
    // Set by QuitGame; the app's frame loop ends the process when it sees it.
    static inline bool QuitRequested = false;
    // Called by QuitGame when set (the app installs its own way out).
    static inline std::function<void()> QuitHandler;

    void Show();
    void Hide();
    void QuitGame();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    bool open_ = false;
};
