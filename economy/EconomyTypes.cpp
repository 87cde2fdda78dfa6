// The fields content may set on coins, piles, pads, labels and locks.
#include "economy/EconomyTypes.h"

#include "dining/ITable.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/CostCanvas.h"
#include "economy/EffectsManager.h"
#include "economy/FloatingText.h"
#include "economy/Lock.h"
#include "economy/Lockable.h"
#include "economy/ProgressBar.h"
#include "economy/Star.h"
#include "economy/StarCount.h"
#include "economy/StarManager.h"
#include "economy/TipsUpgradable.h"
#include "economy/UnlockArea.h"
#include "economy/UnlockEnabler.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeEnabler.h"
#include "economy/UpgradeGroup.h"
#include "economy/UpgradeLevel.h"
#include "economy/UpgradeTipsCanvas.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/MeshRenderer.h"

// Ties the names used in content to C++ members of the economy's components, so that scenes and
// templates can set them. For each component the registration function passes a type name and a
// small function that fills a field list, each entry pairing a key with a pointer to a member.
// CookerDatas is not registered by name here; it describes itself through a field function of its
// own that works the same way. No game logic runs here and no state is kept in this code. A member
// without an entry stays out of content's reach and is left to its initialiser and to code.
void CookerDatas::Fields(engine::FieldList<CookerDatas>& f) {
    f.Add("name", &CookerDatas::name);
    f.Add("obj", &CookerDatas::obj);
}

// Has to run before content that names these components is loaded. The compiler checks the member
// pointers but not the strings: renaming a member breaks the build until its line is updated,
// while a changed key compiles and simply stops matching the content that uses the old one. Keys
// belong to one component's list, which is why "costCanvas" can appear under UnlockArea,
// Upgradable and TipsUpgradable without a clash.
void RegisterEconomyTypes() {
    // Only the set-up of a coin is listed. The triggered and collected flags and the rigidbody
    // handle are private run-time state, so content cannot place a coin that already counts as
    // touched. startScale is public but has no entry either, so a value for it has to come from
    // code.
    engine::RegisterComponent<Coin>("Coin", [](engine::FieldList<Coin>& f) {
        f.Add("value", &Coin::value);
        f.Add("table", &Coin::table);
        f.Add("coinGroup", &Coin::coinGroup);
        f.Add("addValue", &Coin::addValue);
    });
    // AllCoinGroups has no entry because it is static: it is shared by all piles, and a pointer to
    // it would not be a pointer to a member of one pile. The private collected flag is left out
    // too, so a pile starts uncollected.
    engine::RegisterComponent<CoinGroup>("CoinGroup", [](engine::FieldList<CoinGroup>& f) {
        f.Add("coins", &CoinGroup::coins);
        f.Add("rewardedMultiplier", &CoinGroup::rewardedMultiplier);
        // The spelling of this key follows the member and also resembles the "InitialCoions_" key
        // under which collected piles are stored. Correcting it here alone would cut off content
        // that uses it.
        f.Add("isInitialCoions", &CoinGroup::isInitialCoions);
        f.Add("destroyAfterCollect", &CoinGroup::destroyAfterCollect);
    });
    // Both docks need their references, because the label's setters write the old and the new one
    // alike. The unprefixed keys from costText to messageText serve the old dock, and their twins
    // start with "new". newRingUnlock, imgAd, upgradeArrows, UnlockDock and UpgradeDock have no
    // old counterpart.
    engine::RegisterComponent<CostCanvas>("CostCanvas", [](engine::FieldList<CostCanvas>& f) {
        f.Add("costText", &CostCanvas::costText);
        f.Add("levelText", &CostCanvas::levelText);
        f.Add("ring", &CostCanvas::ring);
        f.Add("level", &CostCanvas::level);
        f.Add("coin", &CostCanvas::coin);
        f.Add("messageText", &CostCanvas::messageText);
        f.Add("oldDock", &CostCanvas::oldDock);
        f.Add("newDock", &CostCanvas::newDock);
        f.Add("newCostText", &CostCanvas::newCostText);
        f.Add("newLevelText", &CostCanvas::newLevelText);
        f.Add("newRing", &CostCanvas::newRing);
        f.Add("newRingUnlock", &CostCanvas::newRingUnlock);
        f.Add("imgAd", &CostCanvas::imgAd);
        f.Add("newLevel", &CostCanvas::newLevel);
        f.Add("newCoin", &CostCanvas::newCoin);
        f.Add("newMessageText", &CostCanvas::newMessageText);
        f.Add("upgradeArrows", &CostCanvas::upgradeArrows);
        // This key and the next start with a capital, unlike the others of this component, because
        // they copy the member names exactly.
        f.Add("UnlockDock", &CostCanvas::UnlockDock);
        f.Add("UpgradeDock", &CostCanvas::UpgradeDock);
    });
    engine::RegisterComponent<UnlockArea>("UnlockArea", [](engine::FieldList<UnlockArea>& f) {
        f.Add("visualRoot", &UnlockArea::visualRoot);
        f.Add("costCanvas", &UnlockArea::costCanvas);
        f.Add("unlockedGO", &UnlockArea::unlockedGO);
        f.Add("upgradeGroup", &UnlockArea::upgradeGroup);
        f.Add("cost", &UnlockArea::cost);
        f.Add("reportToTutorial", &UnlockArea::reportToTutorial);
    });
    engine::RegisterComponent<UnlockEnabler>(
        "UnlockEnabler", [](engine::FieldList<UnlockEnabler>& f) { f.Add("unlockArea", &UnlockEnabler::unlockArea); });
    engine::RegisterComponent<Lock>("Lock", [](engine::FieldList<Lock>& f) {
        f.Add("count", &Lock::count);
        f.Add("lockable", &Lock::lockable);
        f.Add("addUnlockRigidbody", &Lock::addUnlockRigidbody);
        f.Add("blockPrefabs", &Lock::blockPrefabs);
        f.Add("level", &Lock::level);
        f.Add("topMeshRenderer", &Lock::topMeshRenderer);
    });
    engine::RegisterComponent<UpgradeLevel>("UpgradeLevel", [](engine::FieldList<UpgradeLevel>& f) {
        f.Add("cost", &UpgradeLevel::cost);
        f.Add("root", &UpgradeLevel::root);
    });
    engine::RegisterComponent<Upgradable>("Upgradable", [](engine::FieldList<Upgradable>& f) {
        f.Add("upgradeLevels", &Upgradable::upgradeLevels);
        f.Add("cookerDatas", &Upgradable::cookerDatas);
        f.Add("costCanvas", &Upgradable::costCanvas);
        f.Add("maxUpgradeLevel", &Upgradable::maxUpgradeLevel);
        f.Add("displayName", &Upgradable::displayName);
    });
    engine::RegisterComponent<UpgradeEnabler>("UpgradeEnabler", [](engine::FieldList<UpgradeEnabler>& f) {
        f.Add("upgradable", &UpgradeEnabler::upgradable);
    });
    engine::RegisterComponent<UpgradeGroup>(
        "UpgradeGroup", [](engine::FieldList<UpgradeGroup>& f) { f.Add("upgradeGOs", &UpgradeGroup::upgradeGOs); });
    // floatingTextIndex is not offered to content, since it is a running counter that the manager
    // advances itself.
    engine::RegisterComponent<EffectsManager>("EffectsManager", [](engine::FieldList<EffectsManager>& f) {
        f.Add("confettiPrefab", &EffectsManager::confettiPrefab);
        f.Add("streamersPrefab", &EffectsManager::streamersPrefab);
        f.Add("floatingTextPrefab", &EffectsManager::floatingTextPrefab);
        f.Add("ringPrefab", &EffectsManager::ringPrefab);
        f.Add("smokeRingPrefab", &EffectsManager::smokeRingPrefab);
        f.Add("emojiHappyPrefab", &EffectsManager::emojiHappyPrefab);
        f.Add("emojiLovePrefab", &EffectsManager::emojiLovePrefab);
        f.Add("emojiAngryPrefab", &EffectsManager::emojiAngryPrefab);
        f.Add("emojiSickPrefab", &EffectsManager::emojiSickPrefab);
        f.Add("tipColor", &EffectsManager::tipColor);
        // Order matters: the first colour serves a streak of 1, the second a streak of 2, and the
        // last one everything beyond. An empty list is allowed and makes the streak line use
        // tipColor.
        f.Add("comboColors", &EffectsManager::comboColors);
    });
    engine::RegisterComponent<FloatingText>("FloatingText", [](engine::FieldList<FloatingText>& f) {
        f.Add("text", &FloatingText::text);
        f.Add("scaleCurve", &FloatingText::scaleCurve);
    });
    engine::RegisterComponent<TipsUpgradable>("TipsUpgradable", [](engine::FieldList<TipsUpgradable>& f) {
        f.Add("costCanvas", &TipsUpgradable::costCanvas);
        f.Add("descText", &TipsUpgradable::descText);
        // The key repeats the member's spelling, so both the member and any content using it must
        // change together.
        f.Add("thesholdScaler", &TipsUpgradable::thesholdScaler);
        f.Add("upgradeCounts", &TipsUpgradable::upgradeCounts);
    });
    engine::RegisterComponent<UpgradeTipsCanvas>("UpgradeTipsCanvas", [](engine::FieldList<UpgradeTipsCanvas>& f) {
        f.Add("popup", &UpgradeTipsCanvas::popup);
        f.Add("descriptionText", &UpgradeTipsCanvas::descriptionText);
        // Although the clicks of these two buttons are wired in code, the code still needs content
        // to say which buttons they are.
        f.Add("rvButton", &UpgradeTipsCanvas::rvButton);
        f.Add("btnClose", &UpgradeTipsCanvas::btnClose);
    });
    // The video and close buttons are wired in code; this is for a further button that closes after a video.
    engine::UiMethods::Register<UpgradeTipsCanvas>("UpgradeTipsCanvas", "CloseAfterVideo",
                                                   &UpgradeTipsCanvas::CloseAfterVideo);
    engine::RegisterComponent<StarManager>("StarManager", [](engine::FieldList<StarManager>& f) {
        f.Add("progressBar", &StarManager::progressBar);
        f.Add("starPrefab", &StarManager::starPrefab);
        f.Add("starMoveTo", &StarManager::starMoveTo);
    });
    // Registered by name alone: without a field function, content can attach a Star but has no
    // field of it to set here.
    engine::RegisterComponent<Star>("Star");
    engine::RegisterComponent<ProgressBar>("ProgressBar", [](engine::FieldList<ProgressBar>& f) {
        // The stars are three separate members with a key each, not a list like upgradeArrows, so
        // a further star would need both a new member and a new line.
        f.Add("star1", &ProgressBar::star1);
        f.Add("star2", &ProgressBar::star2);
        f.Add("star3", &ProgressBar::star3);
        f.Add("slider", &ProgressBar::slider);
    });
    engine::RegisterComponent<StarCount>("StarCount",
                                         [](engine::FieldList<StarCount>& f) { f.Add("starText", &StarCount::starText); });
}
