// Opens and closes the exit confirmation, with the native ad and mini-video it covers, and quits on request.
#include "channel/PopupExitGame.h"

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void PopupExitGame::OnCreate() {
    engine::Handle<PopupExitGame> self(this);
    auto bind = [self](engine::Button* button, void (PopupExitGame::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (PopupExitGame* p = self.Get()) (p->*action)();
        });
    };
    bind(btnSure.Get(), &PopupExitGame::QuitGame);
    bind(btnCancel.Get(), &PopupExitGame::Hide);
    bind(btnClose.Get(), &PopupExitGame::Hide);
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void PopupExitGame::OnDestroy() {
    // A popup that leaves with its scene while open must not keep the next one from opening.
    if (open_) {
        open_ = false;
        IsActive = false;
        OvelCanvas::HideNative();
    }
}

void PopupExitGame::SetShown(bool shown) {
    if (shown) transform().SetLocalScale({1, 1, 1});
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void PopupExitGame::Show() {
    if (SDKManager::IsSuppportExit()) {
        SDKManager::OpenExit();
        return;
    }
    if (IsActive) return;
    showMiniVideo = OvelCanvas::IsShowingMiniVideo;
    IsActive = true;
    open_ = true;
    SetShown(true);
    OvelCanvas::ShowNative();
    OvelCanvas::HideMiniVideo();
    SDKManager::ShowInterstitial("exit_game", false, 0.5f, false, false);
}

void PopupExitGame::Hide() {
    SetShown(false);
    // Closing a popup that is not open must not take down a native ad another panel put up.
    if (!open_) return;
    open_ = false;
    IsActive = false;
    OvelCanvas::HideNative();
    if (showMiniVideo) OvelCanvas::ShowMiniVideo(nullptr);
    showMiniVideo = false;
}

void PopupExitGame::QuitGame() {
    engine::Log::Info("@@## quit game");
    QuitRequested = true;
    if (QuitHandler) QuitHandler();
}
