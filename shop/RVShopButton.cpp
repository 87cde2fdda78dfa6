// Counting "shop_mfzs" videos toward a gem reward, and the reward tip that confirms it.
#include "shop/RVShopButton.h"

#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "flow/PlayerProfile.h"
#include "shop/RewardTips.h"
#include "ui/TextLabel.h"

int RVShopButton::GetCount() const {
    const int stored = engine::Prefs::GetInt(CountKey(requiredVideoTimes), 0);
    // A count at or past the requirement can only come from a store written by hand or an older price: it is
    // one video short of the reward, never a reward without a video.
    if (stored < 0) return 0;
    return stored >= Required() ? Required() - 1 : stored;
}

void RVShopButton::ShowCount() {
    if (TextLabel* t = txtWatchVideoTimes.Get())
        t->SetText(std::to_string(GetCount()) + "/" + std::to_string(requiredVideoTimes));
}

void RVShopButton::OnStart() {
    if (requiredVideoTimes <= 0)
        engine::Log::Warning("RVShopButton '" + sceneObject().name() + "': requiredVideoTimes " +
                             std::to_string(requiredVideoTimes) + " read as 1");
    if (engine::Button* b = button.Get()) {
        engine::Handle<RVShopButton> self(this);
        b->onClick.AddListener([self] {
            if (RVShopButton* s = self.Get()) s->Buy();
        });
    }
    if (TextLabel* t = txtTitle.Get()) t->SetText(std::to_string(reward) + "钻石");
    ShowCount();
}

void RVShopButton::Buy() {
    // One video per tap: taps while it plays would each count a view for one video.
    if (waiting_) return;
    waiting_ = true;
    engine::Handle<RVShopButton> self(this);
    SDKManager::ShowVideo(Placement, nullptr, [self] {
        if (RVShopButton* s = self.Get()) s->waiting_ = false;
    }, [self](bool isPlayAgain) {
        if (RVShopButton* s = self.Get()) {
            s->waiting_ = false;
            s->SuccReward(isPlayAgain);
        }
    });
}

void RVShopButton::SuccReward(bool isPlayAgain) {
    PlayerProfile* profile = PlayerProfile::Instance();
    const int before = profile->gems();
    const int count = GetCount() + 1;
    engine::Prefs::SetInt(CountKey(requiredVideoTimes), count);
    ShowCount();
    if (count >= Required()) {
        profile->AddGems(reward);
        engine::Prefs::SetInt(CountKey(requiredVideoTimes), 0);
        ShowCount();
    }
    const int after = profile->gems();
    if (isPlayAgain) profile->AddGems(PlayAgainReward);
    else if (after - before == 0) return;
    if (RewardTips* tips = RewardTips::Ins.Get()) tips->Show(isPlayAgain, true, after - before, PlayAgainReward);
}

void RVShopButton::Close() {
    if (engine::Button* b = button.Get()) b->interactable = false;
}
