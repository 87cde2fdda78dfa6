// Overlay commands for the platform's placeholders, and their touch handling.
#include "app/window/ServiceOverlay.h"

#include <cmath>
#include <string>

#include "app/render/DemoScene.h"

namespace app {

namespace {

// Draws the desktop services' ads and dialogs as UI commands and routes touches to them.
// AddServiceOverlay appends docked panels first, then either the modal ad or a dialog, and returns
// an OverlayHits describing what it drew. The caller keeps that result and hands it to
// TouchOverlay with a later press, so a touch is judged against what was last drawn.
const char* DialogTitle(platform::SystemDialog d) {
    switch (d) {
        case platform::SystemDialog::Exit: return "退出游戏？";
        case platform::SystemDialog::MoreGames: return "更多游戏";
        case platform::SystemDialog::PrivacyPolicy: return "隐私政策";
        case platform::SystemDialog::UserAgreement: return "用户协议";
        case platform::SystemDialog::None: break;
    }
    return "";
}

}  // namespace

OverlayHits AddServiceOverlay(const platform::DesktopServices& services, float width, float height,
                              render::DrawList& list) {
    OverlayHits hits;
    const platform::DesktopChannelSdk* channel = services.channel.get();
    if (!channel) return hits;
    for (const platform::AdPanel& panel : channel->DockedPanels()) {
        // Docked rects are screen points (origin bottom-left); the banner takes a strip along the bottom.
        engine::Rect r{0, height * 0.92f, width, height * 0.08f};
        // The flip subtracts the panel's height as well as its y, because the result names the top
        // edge: an 80 high panel at y 0 in a 960 high window starts at 880.
        if (panel.rect) r = {panel.rect->x, height - panel.rect->y - panel.rect->height, panel.rect->width,
                             panel.rect->height};
        list.ui.push_back(render::UiRect{r, {0.16f, 0.17f, 0.2f, 0.9f}});
        list.ui.push_back(render::UiText{std::string(platform::DesktopChannelSdk::AdLabel) + " " + panel.placement, r,
                                         std::min(24.0f, r.height * 0.5f), {0.85f, 0.85f, 0.85f, 1}});
    }
    if (const auto& modal = channel->ModalAd()) {
        engine::Rect close;
        // Rounding up keeps the count above zero while time remains: 2.3 seconds shows as 3.
        render::AddAdPlaceholder(list, width, height, static_cast<int>(std::ceil(modal->secondsLeft)), &close);
        list.ui.push_back(render::UiText{modal->placement, {0, height * 0.25f + 20, width, 40}, 24,
                                         {0.7f, 0.7f, 0.7f, 1}});
        hits.modal = true;
        hits.closeButton = close;
    } else if (channel->Dialog() != platform::SystemDialog::None) {
        const engine::Rect panel{width * 0.12f, height * 0.38f, width * 0.76f, height * 0.2f};
        list.ui.push_back(render::UiRect{{0, 0, width, height}, {0, 0, 0, 0.5f}});
        list.ui.push_back(render::UiRect{panel, {0.97f, 0.97f, 0.95f, 1}});
        list.ui.push_back(render::UiText{DialogTitle(channel->Dialog()), panel, 36, {0.15f, 0.15f, 0.2f, 1}});
        hits.modal = true;
        hits.dialog = true;
    }
    return hits;
}

bool TouchOverlay(const platform::DesktopServices& services, const OverlayHits& hits, engine::Vector2 point) {
    // Docked panels do not set modal, so a touch on one still reaches the game.
    if (!hits.modal || !services.channel) return false;
    if (hits.closeButton && hits.closeButton->Contains(point)) services.channel->CloseModal();
    if (hits.dialog) services.channel->DismissDialog();
    // A press that misses the close button is also taken, which keeps it from the game behind the
    // ad.
    return true;
}

}  // namespace app
