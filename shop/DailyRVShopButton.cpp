// The daily video offer's button: the video, the gems, and its three faces (available, waiting, locked).
#include "shop/DailyRVShopButton.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flags/BrindlekitHelper.h"
#include "flow/PlayerProfile.h"
#include "shop/RVShopScriptable.h"
#include "shop/RotatingShop.h"
#include "shop/ShopManager.h"
#include "ui/TextLabel.h"

namespace {
// Runs the daily video offer on top of its data object, which keeps the time of the last use.
// OnStart wires the button, OnClick stamps the use and asks for the video, and ONComplete pays the
// gems or moves the stamp back by a day. OnUpdate reads the seconds left and sets the button, the
// docks and the timer text from them, so the stamp, not the button, is the state that counts.
void SetShown(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}
// "HH:MM:SS" of the remaining wait, whole days left out.
std::string RemainingText(int64_t seconds) {
    const std::string s = RotatingShop::TimerString(seconds);
    // Needs at least eight characters: with a shorter text, size() - 8 would wrap around and
    // substr would throw. With twelve characters the cut starts at index 4.
    return s.substr(s.size() - 8);
}
}  // namespace

void DailyRVShopButton::OnStart() {
    RVShopScriptable* data = Data.Get();
    if (!data) {
        engine::Log::Warning("DailyRVShopButton '" + sceneObject().name() + "' has no data; the offer stays shut");
        // OnUpdate also returns early without data, so it does not turn the button on again.
        if (engine::Button* b = Button.Get()) b->interactable = false;
        return;
    }
    if (TextLabel* t = AmountTExt.Get()) t->SetText(std::to_string(data->GemsAmount) + "Gems");
    data->Init();
    if (engine::Button* b = Button.Get()) {
        engine::Handle<DailyRVShopButton> self(this);
        b->onClick.AddListener([self] {
            if (DailyRVShopButton* s = self.Get()) s->OnClick();
        });
    }
}

void DailyRVShopButton::OnClick() {
    RVShopScriptable* data = Data.Get();
    if (!data || !data->Available()) return;
    if (engine::Button* b = Button.Get()) b->interactable = false;
    // Stamped before the video is asked for, because OnUpdate overwrites interactable from the
    // data.
    data->SetLastBuy(engine::Clock::Now());
    engine::Handle<DailyRVShopButton> self(this);
    BrindlekitHelper::ShowUnPausedRewardedVideo(
        [self](bool success) {
            if (DailyRVShopButton* s = self.Get()) s->ONComplete(success);
        },
        Placement);
}

void DailyRVShopButton::ONComplete(bool success) {
    RVShopScriptable* data = Data.Get();
    if (!data) return;
    if (success) {
        // The shop is needed only for the animation; the gems are credited without it too.
        if (ShopManager* shop = ShopManager::Instance.Get())
            shop->PlayGemsAnimation(GetComponent<engine::RectTransform>(), data->GemsAmount, true);
        PlayerProfile::Instance()->AddGems(data->GemsAmount);
    } else {
        data->SetLastBuy(engine::DateTime::FromSeconds(engine::Clock::Now().ToSeconds() - 86400));
    }
}

void DailyRVShopButton::OnUpdate() {
    RVShopScriptable* data = Data.Get();
    if (!data) return;
    const int64_t remaining = data->SecondsLeft();
    const bool available = remaining <= 0;
    if (engine::Button* b = Button.Get()) b->interactable = available;
    SetShown(RVDock, available);
    SetShown(TimerDock, !available);
    SetShown(LockedDock, !available);
    if (!available)
        if (TextLabel* t = TimerTExt.Get()) t->SetText(RemainingText(remaining));
}
