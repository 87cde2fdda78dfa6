// The carry-over offer: when it appears, what it offers, and paying it once its video is watched.
#include "shop/CoinInheritCanvas.h"

#include <climits>
#include <string>
#include <utility>

#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "flow/CoinCount.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/PanelSlide.h"
#include "ui/TextLabel.h"

namespace {
// Offers coins for a rewarded video, sized by the count stored in prefs. Enabling starts a short
// delay, after which ShowUI checks the stored count, the ad and the bands, then slides the panel
// in with an amount drawn once into GetCoins. A click leads through ShowRV to HandleRVReward,
// which pays that amount and writes -1 to prefs so it is not paid twice. The showing flag ties the
// steps together: ShowRV and HideUI do nothing while it is false.
constexpr engine::Vector2 PanelOut{0, -750};
constexpr engine::Vector2 PanelIn{0, 200};
}  // namespace

void AllotStartCoins::Fields(engine::FieldList<AllotStartCoins>& f) {
    f.Add("minSaveCount", &AllotStartCoins::minSaveCount);
    f.Add("maxSaveCount", &AllotStartCoins::maxSaveCount);
    f.Add("randomMinCount", &AllotStartCoins::randomMinCount);
    f.Add("randomMaxCount", &AllotStartCoins::randomMaxCount);
}

void CoinInheritCanvas::OnCreate() {
    Instance = this;
    if (popup) popup->SetActive(false);
    engine::Handle<CoinInheritCanvas> self(this);
    // The listener holds a handle instead of a bare this, so a click after the component is gone
    // does nothing.
    if (engine::Button* rv = rvButton.Get()) rv->onClick.AddListener([self] {
            if (self) self->ShowRV();
        });
}

void CoinInheritCanvas::OnDestroy() {
    // Another canvas may have taken Instance over by now; only the current holder clears it.
    if (Instance.Get() == this) Instance.Reset();
}

void CoinInheritCanvas::OnEnable() { showRoutine = StartRoutine(ShowAfterDelay()); }

void CoinInheritCanvas::OnDisable() {
    if (showRoutine) StopRoutine(showRoutine);
    showRoutine = {};
}

engine::Routine CoinInheritCanvas::ShowAfterDelay() {
    co_await engine::WaitForSeconds(ShowDelay);
    // Cleared before ShowUI because the wait is over; OnDisable then has no routine to stop.
    showRoutine = {};
    ShowUI();
}

void CoinInheritCanvas::ShowUI() {
    if (showing) return;
    const int lastCoins = engine::Prefs::GetInt(Key, -1);
    // Coins held are never negative; any negative value means nothing is pending.
    if (lastCoins < 0) return;
    if (!SDKManager::IsAdReady(Placement, true)) return;
    if (allotStartCoins.empty()) {
        engine::Log::Error("CoinInheritCanvas '" + sceneObject().name() +
                           "': no allotStartCoins bands; the carry-over is not offered");
        return;
    }
    showing = true;
    PanelSlide::In(popup.Get(), PanelOut, PanelIn);
    GetCoins = GetStartCoins(lastCoins);
    if (TextLabel* label = coinReward.Get()) label->SetText(std::to_string(GetCoins));
}

int CoinInheritCanvas::GetStartCoins(int lastCoins) const {
    const AllotStartCoins* band = nullptr;
    for (const AllotStartCoins& a : allotStartCoins)
        if (a.minSaveCount <= lastCoins && lastCoins <= a.maxSaveCount) {
            band = &a;
            break;
        }
    // No band fits, for example 900 coins with bands 0..100 and 101..500: the second is used, as
    // its maximum is larger. On equal maxima the earlier band stays, since the test is strict.
    if (!band)
        for (const AllotStartCoins& a : allotStartCoins)
            if (!band || a.maxSaveCount > band->maxSaveCount) band = &a;
    if (!band) return 0;
    int low = band->randomMinCount;
    int high = band->randomMaxCount;
    if (low > high) {
        engine::Log::Warning("CoinInheritCanvas: band " + std::to_string(band->minSaveCount) + ".." +
                             std::to_string(band->maxSaveCount) + " grants " + std::to_string(low) + ".." +
                             std::to_string(high) + "; read as " + std::to_string(high) + ".." +
                             std::to_string(low));
        std::swap(low, high);
    }
    // The upper bound passed to Range is one past high, so a band granting 10..20 calls Range(10,
    // 21). At INT_MAX that addition would overflow, so high itself is passed, and a band granting
    // only INT_MAX returns it without a draw.
    if (high == INT_MAX) return low == INT_MAX ? low : engine::Random::Range(low, high);
    return engine::Random::Range(low, high + 1);
}

void CoinInheritCanvas::ShowRV() {
    // One video at a time: the flag stays set until HandleRVReward clears it.
    if (videoPending || !showing) return;
    videoPending = true;
    engine::Handle<CoinInheritCanvas> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            if (CoinInheritCanvas* canvas = self.Get()) canvas->HandleRVReward(watched);
        },
        Placement);
}

void CoinInheritCanvas::HandleRVReward(bool shouldReward) {
    videoPending = false;
    if (!shouldReward) return;
    // A carry-over is paid once: a video that ends after it was paid (or overwritten) pays nothing.
    if (engine::Prefs::GetInt(Key, -1) < 0) {
        engine::Log::Info("CoinInheritCanvas: no carry-over pending any more; the video pays nothing");
        HideUI();
        return;
    }
    CoinCount* wallet = CoinCount::Instance.Get();
    if (!wallet) {
        // Kept pending, so the coins are offered again where there is a wallet to hold them.
        engine::Log::Error("CoinInheritCanvas: no coin wallet for the carry-over of " + std::to_string(GetCoins));
        HideUI();
        return;
    }
    const MainPlayer* player = MainPlayer::Instance.Get();
    // The multiplier is read at payment: an offer of 50 with multiplier 2 passes 100 to the
    // wallet. Without a player it counts as 1.
    wallet->AddCoins(GetCoins * (player ? player->coinMultiplier : 1));
    engine::Prefs::SetInt(Key, -1);
    HideUI();
}

void CoinInheritCanvas::HideUI() {
    if (!showing) return;
    showing = false;
    PanelSlide::Out(popup.Get(), PanelOut);
}
