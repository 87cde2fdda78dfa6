// The desktop services' placeholders drawn over the game: the modal ad panel, docked ads, system dialogs, the
// daily-rewards window and the consent screen.
#pragma once

#include <optional>

#include "app/render/DrawList.h"
#include "platform/DesktopServices.h"

namespace app {

// Where a touch lands on the overlay, in window pixels (origin top-left).
struct OverlayHits {
    bool modal = false;                       // something covers the whole screen and takes every touch
    std::optional<engine::Rect> closeButton;  // the modal ad's close button
    bool dialog = false;                      // a system dialog: any touch dismisses it
    // The daily-rewards window's three buttons and the consent screen's close button, while they show.
    std::optional<engine::Rect> dailyClaim, dailyClose, dailyCloseWindow;
    std::optional<engine::Rect> consentClose;
    // The consent screen's way into the kit's debug menu, offered only when the game hung rows in it.
    std::optional<engine::Rect> consentDebugMenu;
};

// Appends the overlay commands for a window of `width` x `height` pixels and tells what can be touched.
// `debugMenuRows`: the game has rows in the kit's debug menu (testers' builds), so the consent screen offers it.
OverlayHits AddServiceOverlay(const platform::DesktopServices& services, float width, float height,
                              render::DrawList& list, bool debugMenuRows = false);

// A touch that went down at `point` (window pixels): closes the ad or the dialog it hits, presses the daily-rewards
// window's button under it, closes the consent screen (or trades it for the debug menu). True when the overlay
// took the touch, so the game must not see it.
bool TouchOverlay(const platform::DesktopServices& services, const OverlayHits& hits, engine::Vector2 point);

}  // namespace app
