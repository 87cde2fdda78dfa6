// Overlay commands for the platform's placeholders, and their touch handling.
#include "app/window/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/DemoScene.h"

namespace app {

namespace {

// Appends UI commands for the consent screen, daily rewards, docked ads, a full-screen ad and
// system dialogs to the frame's draw list, and turns touches into calls on the services behind
// them. AddServiceOverlay draws from the services' current state and returns the button rects it
// laid out; TouchOverlay tests a point against those rects, so it needs the hits of the layout on
// screen. Commands added later lie over earlier ones, and an ad or dialog clears the hits of
// whatever it covers. Width, height and touch points must share one unit.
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

// The two documents have a text of their own and end with the tap-to-close line; the other dialogs
// show that line alone. It holds because TouchOverlay dismisses a dialog on a touch at any point.
const char* DialogBody(platform::SystemDialog d) {
    switch (d) {
        case platform::SystemDialog::PrivacyPolicy:
            return "我们只在本机保存你的游戏进度。\n广告与统计服务按其各自的隐私政策处理数据。\n\n点击任意处关闭";
        case platform::SystemDialog::UserAgreement:
            return "本游戏供个人娱乐使用。\n请合理安排游戏时间。\n\n点击任意处关闭";
        default: break;
    }
    return "点击任意处关闭";
}

// Builds an icon line and an amount line. Coins and gems show the bare number, timed prizes show
// minutes, and a skin shows no number: a Magnet with reward 5 reads "🧲", then "5分钟".
std::string PrizeText(const platform::DailyPrize& p) {
    using platform::PrizeType;
    const std::string n = std::to_string(p.reward);
    switch (p.type) {
        case PrizeType::Coins: return "🪙\n" + n;
        case PrizeType::Gems: return "💎\n" + n;
        case PrizeType::BoosterX2: return "⚡×2\n" + n + "分钟";
        case PrizeType::RollerBlades: return "🛼\n" + n + "分钟";
        case PrizeType::Magnet: return "🧲\n" + n + "分钟";
        case PrizeType::Skin: return "👕\n皮肤";
        case PrizeType::Infinite: return "♾\n" + n + "分钟";
    }
    // Reached only by a type outside the cases above. With no default in the switch, compilers can
    // warn when a new prize type is left out.
    return n;
}

const engine::Color kInk{0.35f, 0.2f, 0.0f, 1};
const engine::Color kPanel{1.0f, 0.965f, 0.88f, 1};

// Only draws. The caller must also store the same rect in OverlayHits, or the button will not
// react to touches.
void AddButton(render::DrawList& list, const engine::Rect& r, const std::string& label, engine::Color colour,
               float size) {
    list.ui.push_back(render::UiRect{r, colour});
    list.ui.push_back(render::UiText{label, r, size, engine::Color::white()});
}

// The window: a row of days (claimed ones ticked, today's framed), the claim button and two ways to close.
void AddDailyRewards(platform::DesktopDailyRewards& rewards, float width, float height, render::DrawList& list,
                     OverlayHits& hits) {
    // One unit of a layout 1080 wide: at width 540, u is 0.5 and the 76-unit title is drawn at 38.
    // The panel itself is sized by fractions of the screen, its contents in u.
    const float u = width / 1080.0f;
    list.ui.push_back(render::UiRect{{0, 0, width, height}, {0, 0, 0, 0.55f}});
    const engine::Rect panel{width * 0.06f, height * 0.24f, width * 0.88f, height * 0.5f};
    list.ui.push_back(render::UiRect{panel, kPanel});
    list.ui.push_back(render::UiText{"每日奖励", {panel.x, panel.y + 30 * u, panel.width, 110 * u}, 76 * u,
                                     {0.89f, 0.34f, 0.16f, 1}});
    const int days = rewards.DayCount();
    const int today = rewards.CurrentDay();
    const bool canClaim = rewards.CanClaim();
    const float gap = 14 * u;
    // Cells shrink to fit the row but stop growing at 170 units. At width 1080 the panel is 950.4
    // wide, so 7 days give (950.4 - 60 - 84) / 7 = 115.2 each, while 3 days would give 287.5 and
    // are held to 170. The test for zero days avoids dividing by zero.
    const float cell = days > 0 ? std::min(170 * u, (panel.width - 60 * u - gap * (days - 1)) / days) : 0;
    const float rowWidth = cell * days + gap * std::max(0, days - 1);
    const float y = panel.y + 190 * u;
    for (int d = 1; d <= days; ++d) {
        // Days count from 1, hence d - 1. Half the leftover width goes on each side: with 7 days
        // at width 1080 the row is 890.4 wide and starts 30 inside the panel.
        const engine::Rect r{panel.x + (panel.width - rowWidth) / 2 + (d - 1) * (cell + gap), y, cell, cell * 2.4f};
        // Judged by position alone: days before today's get the tick, and today's is framed
        // whether or not it can still be claimed.
        const bool claimed = d < today;
        const bool current = d == today;
        // The frame is a larger rect drawn before the opaque cell, which leaves a border of 5
        // units showing.
        if (current) list.ui.push_back(render::UiRect{{r.x - 5 * u, r.y - 5 * u, r.width + 10 * u, r.height + 10 * u},
                                                      {0.25f, 0.71f, 0.35f, 1}});
        list.ui.push_back(render::UiRect{r, claimed ? engine::Color{0.85f, 0.85f, 0.82f, 1} : engine::Color::white()});
        list.ui.push_back(render::UiText{"第" + std::to_string(d) + "天", {r.x, r.y + 6 * u, r.width, 40 * u}, 28 * u,
                                         kInk});
        if (const auto prize = rewards.Prize(d))
            list.ui.push_back(render::UiText{PrizeText(*prize), {r.x, r.y + 50 * u, r.width, r.height - 60 * u},
                                             38 * u, kInk});
        // Added after the prize text so that the tick lies over it.
        if (claimed) list.ui.push_back(render::UiText{"✔", r, 80 * u, {0.25f, 0.71f, 0.35f, 0.9f}});
    }
    // Placed from the panel's bottom edge: this button ends 200 units above it and the close
    // button starts 170 above, leaving a gap of 30.
    const engine::Rect claim{panel.x + panel.width / 2 - 230 * u, panel.y + panel.height - 330 * u, 460 * u, 130 * u};
    // Only the label and colour follow canClaim. The rect goes into the hits either way, so a
    // touch on the grey button still reaches PressClaim.
    AddButton(list, claim, canClaim ? "领取" : "明天再来", canClaim ? engine::Color{0.25f, 0.71f, 0.35f, 1}
                                                             : engine::Color{0.6f, 0.64f, 0.66f, 1}, 54 * u);
    const engine::Rect close{panel.x + panel.width / 2 - 160 * u, panel.y + panel.height - 170 * u, 320 * u, 100 * u};
    AddButton(list, close, "关闭", {0.6f, 0.64f, 0.66f, 1}, 44 * u);
    const engine::Rect cross{panel.x + panel.width - 110 * u, panel.y + 20 * u, 90 * u, 90 * u};
    AddButton(list, cross, "×", {0.6f, 0.64f, 0.66f, 1}, 48 * u);
    hits.modal = true;
    hits.dailyClaim = claim;
    hits.dailyClose = close;
    hits.dailyCloseWindow = cross;
}

void AddConsent(float width, float height, bool debugMenuRows, render::DrawList& list, OverlayHits& hits) {
    const float u = width / 1080.0f;
    list.ui.push_back(render::UiRect{{0, 0, width, height}, {0, 0, 0, 0.55f}});
    const engine::Rect panel{width * 0.08f, height * 0.28f, width * 0.84f, height * 0.42f};
    list.ui.push_back(render::UiRect{panel, kPanel});
    list.ui.push_back(render::UiText{"隐私与广告设置", {panel.x, panel.y + 30 * u, panel.width, 100 * u}, 64 * u, kInk});
    render::UiText body{"我们与广告伙伴会使用设备信息来展示广告和统计游戏数据。\n你可以随时在设置中再次打开这里。",
                        {panel.x + 50 * u, panel.y + 160 * u, panel.width - 100 * u, 300 * u}, 40 * u, kInk};
    body.wrap = true;
    list.ui.push_back(body);
    const engine::Rect ok{panel.x + panel.width / 2 - 200 * u, panel.y + panel.height - 180 * u, 400 * u, 120 * u};
    AddButton(list, ok, "同意", {0.25f, 0.71f, 0.35f, 1}, 52 * u);
    hits.modal = true;
    hits.consentClose = ok;
    // Leaves consentDebugMenu unset, so TouchOverlay has no rect through which to open the debug
    // menu.
    if (!debugMenuRows) return;
    // Small and in the corner: a tester's door, not a player's choice.
    const engine::Rect debug{panel.x + 20 * u, panel.y + panel.height - 90 * u, 210 * u, 70 * u};
    AddButton(list, debug, "调试菜单", {0.17f, 0.17f, 0.2f, 1}, 32 * u);
    hits.consentDebugMenu = debug;
}

}  // namespace

OverlayHits AddServiceOverlay(const platform::DesktopServices& services, float width, float height,
                              render::DrawList& list, bool debugMenuRows) {
    OverlayHits hits;
    // The kit's consent screen and the daily-rewards window sit under any ad, which covers everything.
    if (services.kit && services.kit->ConsentScreenOpen()) AddConsent(width, height, debugMenuRows, list, hits);
    else if (services.dailyRewards && services.dailyRewards->IsWindowShown())
        AddDailyRewards(*services.dailyRewards, width, height, list, hits);
    const platform::DesktopChannelSdk* channel = services.channel.get();
    // Without a channel there are no ads or dialogs to draw; the consent or rewards hits gathered
    // so far still count.
    if (!channel) return hits;
    for (const platform::AdPanel& panel : channel->DockedPanels()) {
        // Docked rects come in the channel's convention, window pixels from the top-left (the overlay's own);
        // the banner takes a strip along the bottom.
        engine::Rect r{0, height * 0.92f, width, height * 0.08f};
        if (panel.rect) r = {panel.rect->x, panel.rect->y, panel.rect->width, panel.rect->height};
        // Docked panels add nothing to the hits, so they do not make the overlay modal and a touch
        // on them is not consumed here.
        list.ui.push_back(render::UiRect{r, {0.16f, 0.17f, 0.2f, 0.9f}});
        // Text is half the strip's height, up to 24: a strip 30 high gets 15, one 76.8 high gets
        // 24.
        list.ui.push_back(render::UiText{std::string(platform::DesktopChannelSdk::AdLabel) + " " + panel.placement, r,
                                         std::min(24.0f, r.height * 0.5f), {0.85f, 0.85f, 0.85f, 1}});
    }
    // An ad takes precedence over a dialog, which is not drawn while the ad is up.
    if (const auto& modal = channel->ModalAd()) {
        engine::Rect close;
        // Rounded up so that the last 0.2 seconds still count as 1, and 0 appears only when no
        // time is left.
        render::AddAdPlaceholder(list, width, height, static_cast<int>(std::ceil(modal->secondsLeft)), &close);
        list.ui.push_back(render::UiText{modal->placement, {0, height * 0.25f + 20, width, 40}, 24,
                                         {0.7f, 0.7f, 0.7f, 1}});
        // Consent or rewards may already be drawn underneath; dropping their rects keeps covered
        // buttons from being pressed through the ad.
        hits = {};
        hits.modal = true;
        hits.closeButton = close;
    } else if (channel->Dialog() != platform::SystemDialog::None) {
        const engine::Rect panel{width * 0.12f, height * 0.38f, width * 0.76f, height * 0.2f};
        list.ui.push_back(render::UiRect{{0, 0, width, height}, {0, 0, 0, 0.5f}});
        list.ui.push_back(render::UiRect{panel, {0.97f, 0.97f, 0.95f, 1}});
        list.ui.push_back(render::UiText{DialogTitle(channel->Dialog()),
                                         {panel.x, panel.y + 10, panel.width, panel.height * 0.3f}, 36,
                                         {0.15f, 0.15f, 0.2f, 1}});
        render::UiText body{DialogBody(channel->Dialog()),
                            {panel.x + 20, panel.y + panel.height * 0.3f, panel.width - 40, panel.height * 0.65f},
                            20, {0.3f, 0.3f, 0.35f, 1}};
        body.wrap = true;
        list.ui.push_back(body);
        hits.modal = true;
        // No rect is stored, because a touch at any point dismisses the dialog.
        hits.dialog = true;
        // A window may still be drawn under the dialog. Without these resets, the touch that
        // dismisses the dialog could also press a button below it.
        hits.dailyClaim.reset();
        hits.dailyClose.reset();
        hits.dailyCloseWindow.reset();
        hits.consentClose.reset();
        hits.consentDebugMenu.reset();
    }
    return hits;
}

// Returns true when the overlay consumed the touch. While something modal is up that includes
// touches that miss every button, so nothing beneath the overlay should handle them.
bool TouchOverlay(const platform::DesktopServices& services, const OverlayHits& hits, engine::Vector2 point) {
    if (!hits.modal) return false;
    // A rect that was not laid out is unset and never counts as hit.
    auto hit = [&point](const std::optional<engine::Rect>& r) { return r && r->Contains(point); };
    if (services.channel) {
        if (hit(hits.closeButton)) services.channel->CloseModal();
        if (hits.dialog) services.channel->DismissDialog();
    }
    if (services.dailyRewards) {
        // The else chain allows one press per touch, with claim tested first.
        if (hit(hits.dailyClaim)) services.dailyRewards->PressClaim();
        else if (hit(hits.dailyClose)) services.dailyRewards->PressClose();
        else if (hit(hits.dailyCloseWindow)) services.dailyRewards->PressCloseWindow();
    }
    if (services.kit && hit(hits.consentClose)) services.kit->CloseConsentScreen();
    if (services.kit && hit(hits.consentDebugMenu)) {
        // The consent screen must close too: while open it keeps the overlay modal, which would go
        // on consuming touches meant for the debug menu.
        services.kit->CloseConsentScreen();
        services.kit->SetDebugMenuOpen(true);
    }
    return true;
}

}  // namespace app
