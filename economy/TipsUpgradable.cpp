// The tips pad's offer states, its five-second video check, and the stored tips level.
#include "economy/TipsUpgradable.h"

#include <algorithm>

#include "channel/SDKManager.h"
#include "economy/CostCanvas.h"
#include "economy/UpgradeTipsCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"

namespace {
// The key is the pad object's name plus this suffix, with no level number in it, so one stored
// value serves all levels. Renaming the object loses the player's progress.
constexpr const char* CurrIdxSuffix = "currIdx";
constexpr const char* NextLevelMessage = "下一关解锁等级";

int CurrentLevelNumber() {
    return LevelManager::Instance ? LevelManager::Instance->LevelNumber()
                                  : SaveKeys::StoredLevelNumber();
}
}  // namespace

// Level 0 gives 20 percent and level 2 gives 60.
std::string TipsUpgradable::BonusText(int level) { return "小费+" + std::to_string(level * 20 + 20) + "%"; }

std::string TipsUpgradable::SaveKey() const { return savePrefix + CurrIdxSuffix; }

void TipsUpgradable::OnCreate() { savePrefix = sceneObject().name(); }

void TipsUpgradable::Load() {
    savePrefix = sceneObject().name();
    canTrigger = true;
    // The upper bound is upgradeCounts itself, not one less, because currIdx counts levels already
    // bought. With 5 levels, a stored 9 becomes 5, which means everything is bought.
    currIdx = SaveKeys::ReadClampedInt(SaveKey(), 0, 0, std::max(0, upgradeCounts));
    if (currIdx < upgradeCounts)
        if (engine::Text* desc = descText.Get()) desc->SetText(BonusText(currIdx));
    Refresh();
}

void TipsUpgradable::OnStart() { Refresh(); }

void TipsUpgradable::OnUpdate() {
    // The timer starts at the full interval, so the first update already polls; after that it
    // restarts from 0 at each poll.
    checkHasVideoTimes += world().time().deltaTime;
    if (checkHasVideoTimes < VideoCheckInterval) return;
    // The poll sends no "video ready" event: it would go out every five seconds.
    canUpgrade = SDKManager::IsAdReady(SDKManager::Vi_UpgradeTips, false);
    Refresh();
    checkHasVideoTimes = 0;
}

void TipsUpgradable::SetCanUpgrade(bool value) {
    // Holds only until the next poll in OnUpdate, which overwrites it with the video's
    // availability.
    canUpgrade = value;
    Refresh();
}

void TipsUpgradable::Refresh() {
    CostCanvas* canvas = costCanvas.Get();
    if (canvas) canvas->SetLevel(currIdx + 1);
    const bool levelsLeft = currIdx < upgradeCounts;
    // Two tips levels open up per level number. At level 1 the offer stands for currIdx 0 and 1;
    // at 2 the test 2 < 2 fails and the next branch shows the locked message until level 2.
    if (canUpgrade && levelsLeft && currIdx < 2 * CurrentLevelNumber()) {
        ShowLabel(true);
        if (canvas) canvas->ShowAd();
        SetColliderEnabled(true);
        ShowMarker(true);
    } else if (canUpgrade && levelsLeft) {
        ShowLabel(true);
        if (canvas) canvas->SetAdLockedMessage(NextLevelMessage);
        // The label and marker stay visible so the player can read why the pad is shut, but
        // without its collider it cannot be entered.
        SetColliderEnabled(false);
        ShowMarker(true);
    } else {
        ShowLabel(false);
        SetColliderEnabled(false);
        ShowMarker(false);
    }
}

void TipsUpgradable::Upgrade() {
    if (!HasUpgrade()) {
        engine::Log::Warning("TipsUpgradable " + savePrefix + ": every tips level (" + std::to_string(upgradeCounts) +
                             ") is bought; the upgrade is ignored");
        return;
    }
    ++currIdx;
    // Runs after the increment because the purchase can close the offer: at level 1, going from 1
    // to 2 turns the pad to its locked message.
    Refresh();
    engine::Prefs::SetInt(SaveKey(), currIdx);
    if (engine::Text* desc = descText.Get()) desc->SetText(BonusText(currIdx));
}

void TipsUpgradable::EnterArea() {
    if (CostCanvas* canvas = costCanvas.Get()) canvas->EnterArea();
    ShowUI();
}

void TipsUpgradable::LeaveArea() {
    if (CostCanvas* canvas = costCanvas.Get()) canvas->LeaveArea();
    HideUI();
}

void TipsUpgradable::ShowUI() {
    UpgradeTipsCanvas* popup = UpgradeTipsCanvas::Instance.Get();
    if (!popup) {
        engine::Log::Warning("TipsUpgradable " + savePrefix + ": no tips popup in the scene to offer the video");
        return;
    }
    // The popup keeps the callback while the video plays, and the pad may be destroyed meanwhile.
    // The handle then yields null, where a captured this would dangle.
    engine::Handle<TipsUpgradable> self(this);
    popup->ShowUI(
        [self] {
            if (TipsUpgradable* pad = self.Get()) pad->Upgrade();
        },
        currIdx);
}

void TipsUpgradable::HideUI() {
    if (UpgradeTipsCanvas* popup = UpgradeTipsCanvas::Instance.Get()) popup->HideUI();
}

// The label's own object is shown and hidden; a label on the pad's object itself only hides its widgets.
void TipsUpgradable::ShowLabel(bool on) {
    CostCanvas* canvas = costCanvas.Get();
    if (!canvas) return;
    if (&canvas->sceneObject() == &sceneObject()) {
        // Deactivating the shared object would switch off the pad and its polling too. Nothing is
        // needed for showing, since Refresh follows with ShowAd or the locked message.
        if (!on) canvas->Hide();
        return;
    }
    canvas->sceneObject().SetActive(on);
}

void TipsUpgradable::SetColliderEnabled(bool on) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

void TipsUpgradable::ShowMarker(bool on) {
    if (engine::SceneObject* marker = thesholdScaler.Get()) marker->SetActive(on);
}
