// The reward tip: its record per placement, the play-again bonus, the icon flight and the 2-second auto-close.
#include "shop/RewardTips.h"

#include "channel/OvelCanvas.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "ui/OldGenericRewardAnimator.h"
#include "ui/TextLabel.h"

// Shows a reward pop-up from one of two requests: by placement, which looks up a record and may
// grant its bonus, or by plain amounts, which only displays them. Both go through Open, which
// hides the mini-video and remembers it, and then start the auto-close timer. Hide undoes this,
// whether called by the close button or by the timer. Icon flights are started separately and do
// not hold the panel open.
void AdTypeExtraRewardData::Fields(engine::FieldList<AdTypeExtraRewardData>& f) {
    f.Add("adType", &AdTypeExtraRewardData::adType);
    f.Add("isGem", &AdTypeExtraRewardData::isGem);
    f.Add("count", &AdTypeExtraRewardData::count);
    f.Add("des", &AdTypeExtraRewardData::des);
    f.Add("hasAnim", &AdTypeExtraRewardData::hasAnim);
}

void RewardTips::OnCreate() {
    Ins = this;
    engine::Handle<RewardTips> self(this);
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    // The panel starts hidden, so IsOpen is false until the first request.
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(false);
}

void RewardTips::OnDestroy() {
    StopAutoClose();
    if (Ins.Get() == this) Ins.Reset();
}

// Reads the panel's own switch, so a panel under a hidden parent still counts as open.
bool RewardTips::IsOpen() const {
    const engine::SceneObject* panel = popup.Get();
    return panel && panel->activeSelf();
}

// Each request gets the full time: a tip shown at 0 s and followed by another at 1.5 s closes at
// 3.5 s.
void RewardTips::StartAutoClose() {
    StopAutoClose();
    autoClose = StartRoutine(AutoClose());
}

void RewardTips::StopAutoClose() {
    if (autoClose) StopRoutine(autoClose);
    autoClose = {};
}

engine::Routine RewardTips::AutoClose() {
    co_await engine::WaitForSeconds(AutoCloseSeconds);
    // Forgotten before Hide, because Hide calls StopAutoClose and would otherwise stop the very
    // routine that is running.
    autoClose = {};
    if (IsOpen()) Hide();
}

void RewardTips::Open() {
    if (IsOpen()) {
        StopAutoClose();
        // Still hidden by the tip that is open: that one's memory of the mini-video holds.
        hasMiniVideo = hasMiniVideo || OvelCanvas::IsShowingMiniVideo;
    } else {
        hasMiniVideo = OvelCanvas::IsShowingMiniVideo;
    }
    // Must follow the reads of IsShowingMiniVideo above, which have to see the state from before
    // the hiding.
    OvelCanvas::HideMiniVideo();
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(true);
}

void RewardTips::ShowLabel(size_t index, bool on) {
    if (index >= txtNums.size()) return;
    if (TextLabel* label = txtNums[index].Get()) label->sceneObject().SetActive(on);
}

// Labels and icons are separate lists with their own bounds checks, so an index present in just
// one of them still updates that one.
void RewardTips::SetNumber(size_t index, int value, bool isGem) {
    if (index < txtNums.size())
        if (TextLabel* label = txtNums[index].Get()) {
            label->sceneObject().SetActive(true);
            label->SetText(std::to_string(value));
        }
    if (index < imgType.size())
        if (engine::Image* img = imgType[index].Get()) img->sprite = isGem ? spGem : spGold;
}

void RewardTips::Show(bool hasBonus, const std::string& adType) {
    ++showCount;
    lastHasBonus = hasBonus;
    lastAdType = adType;
    const AdTypeExtraRewardData* record = nullptr;
    // The first record with a matching placement wins; later duplicates are not reached.
    for (const auto& d : adTypeDatas)
        if (d.adType == adType) {
            record = &d;
            break;
        }
    if (!record) return;

    Open();
    if (engine::SceneObject* bonus = objBonus.Get()) bonus->SetActive(hasBonus);
    if (TextLabel* des = txtDes.Get()) {
        des->sceneObject().SetActive(true);
        des->SetText(record->des);
    }
    // A record has no normal amount, and the label may still be on from the other kind of request.
    ShowLabel(0, false);

    if (hasBonus) {
        SetNumber(1, record->count, record->isGem);
        // A zero or negative bonus is still displayed, but it never reaches a balance and starts
        // no flight.
        if (record->count <= 0) {
            engine::Log::Warning("RewardTips: the bonus of '" + adType + "' is " + std::to_string(record->count) +
                                 "; nothing granted");
        } else if (record->isGem) {
            PlayerProfile::Instance()->AddGems(record->count);
            PlayGemsAnimation(animGemTarget.Get(), record->count, true);
        } else if (CoinCount* wallet = CoinCount::Instance.Get()) {
            // The balance is credited before the flight, so the reward does not depend on the
            // animation being able to run.
            wallet->AddCoins(record->count);
            PlayGemsAnimation(animCoinTarget.Get(), record->count, false);
        } else {
            engine::Log::Warning("RewardTips: no coin wallet for the bonus of '" + adType + "'");
        }
    } else if (record->hasAnim) {
        PlayGemsAnimation(animCoinTarget.Get(), record->count, false);
    }
    StartAutoClose();
}

void RewardTips::Show(bool hasBonus, bool isGem, int count, int bonusCount) {
    ++showCount;
    lastHasBonus = hasBonus;
    // These requests name no placement, so the previous one must not linger.
    lastAdType.clear();
    Open();
    if (engine::SceneObject* bonus = objBonus.Get()) bonus->SetActive(hasBonus);
    // With a count of 0 the normal part is hidden and a bonus can stand alone.
    if (engine::SceneObject* normal = objNormal.Get()) normal->SetActive(count > 0);
    if (TextLabel* des = txtDes.Get()) des->sceneObject().SetActive(false);
    SetNumber(0, count, isGem);
    if (hasBonus) SetNumber(1, bonusCount, isGem);
    StartAutoClose();
    PlayGemsAnimation(isGem ? animGemTarget.Get() : animCoinTarget.Get(), count, isGem);
}

void RewardTips::Hide() {
    StopAutoClose();
    if (engine::SceneObject* panel = popup.Get()) panel->SetActive(false);
    if (hasMiniVideo) OvelCanvas::ShowMiniVideo(nullptr);
    // Reset after use, so a second Hide does not bring the mini-video back again.
    hasMiniVideo = false;
}

// The amount is not used: the number of icons is fixed, whatever the reward.
void RewardTips::PlayGemsAnimation(engine::RectTransform* destination, int /*amount*/, bool useGem) {
    if (animOriginal.empty() || !destination) return;
    engine::RectTransform* from = nullptr;
    // Tries index 1 and then 0, taking the first origin that is active in the hierarchy. With
    // neither active nothing flies and the counters stay as they are.
    for (size_t i : {size_t{1}, size_t{0}}) {
        if (i >= animOriginal.size()) continue;
        engine::RectTransform* r = animOriginal[i].Get();
        if (r && r->sceneObject().activeInHierarchy()) {
            from = r;
            break;
        }
    }
    if (!from) return;
    // Recorded before the animator is looked up, so a flight counts even when no animator exists
    // to draw it.
    ++animationsPlayed;
    lastAnimationFrom = from;
    lastAnimationTo = destination;
    lastAnimationGem = useGem;
    OldGenericRewardAnimator* animator = OldGenericRewardAnimator::Instance();
    if (!animator) {
        engine::Log::Info("RewardTips: no reward animator; the icons do not fly");
        return;
    }
    animator->AnimateCurrency(AnimationIcons, AnimationIcons, from, destination, false, true, {},
                              {IconSize, IconSize}, 0, CircleSize, {}, nullptr, useGem ? spGem : spGold);
}
