// The upgrade booth: locked until the tenth restaurant, then one stack level per purchase.
#include "player/PlayerUpgradeBooth.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/ShopManager.h"
#include "ui/TextLabel.h"

namespace {
// Sells stack levels against a count kept in prefs. Refresh copies the stored count into
// upgradeNum, from which the price and the unlocked text follow, and picks the locked or unlocked
// face from the current level number. Both purchases refresh first, stop while the locked group is
// active, raise the level through Raise, and refresh again so the panel shows the next level and
// price.
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

int PlayerUpgradeBooth::GetStackLevel() { return std::max(0, engine::Prefs::GetInt(StackLevelKey, 0)); }

void PlayerUpgradeBooth::OnStart() { Refresh(); }
void PlayerUpgradeBooth::OnEnable() { Refresh(); }

void PlayerUpgradeBooth::Refresh() {
    upgradeNum = GetStackLevel();
    LevelManager* manager = LevelManager::Instance.Get();
    const int levelNumber = manager ? manager->LevelNumber() : 0;
    // Without a level manager the booth counts as open. At level 7 it is locked and the text gets
    // 10 - 7 = 3.
    const bool locked = manager && levelNumber < UnlockLevel;
    Show(lockedGroup.Get(), locked);
    Show(unlockedGroup.Get(), !locked);
    if (locked) {
        if (lockedText) lockedText->SetText("解锁" + std::to_string(UnlockLevel - levelNumber) + "更多餐厅");
        return;
    }
    if (gemText) gemText->SetText(std::to_string(Price()));
    if (unlockedText)
        unlockedText->SetText("Level " + std::to_string(upgradeNum + 1) + "\nStack size: " +
                              std::to_string(upgradeNum + 5));
}

void PlayerUpgradeBooth::BuyWithGems() {
    Refresh();
    if (lockedGroup && lockedGroup->activeSelf()) return;
    // Price() reads upgradeNum, so Refresh has to run before it: at stored level 2 it asks for 2 ×
    // 5 + 5 = 15 gems.
    if (PlayerProfile::Instance()->UseGems(Price())) Raise();
    else ShopManager::NotEnoughGems();
    Refresh();
}

void PlayerUpgradeBooth::BuyWithRV() {
    Refresh();
    if (lockedGroup && lockedGroup->activeSelf()) return;
    engine::Handle<PlayerUpgradeBooth> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            PlayerUpgradeBooth* booth = self.Get();
            if (!booth) return;
            if (watched) booth->Raise();
            booth->Refresh();
        },
        VideoPlacement);
}

void PlayerUpgradeBooth::Raise() {
    // Reads the stored level again, since a video may end long after upgradeNum was last set.
    upgradeNum = GetStackLevel() + 1;
    engine::Prefs::SetInt(StackLevelKey, upgradeNum);
    // The cook carries the new level at once, not only from the next restaurant on.
    if (MainPlayer* cook = MainPlayer::Instance.Get()) cook->ApplyUpgradeLevel();
}
