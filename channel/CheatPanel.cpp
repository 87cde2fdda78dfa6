// Binds the cheat panel's buttons and carries out what they ask for.
#include "channel/CheatPanel.h"

#include "boosters/BoosterManager.h"
#include "channel/AndroidManager.h"
#include "channel/CheatsManager.h"
#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/CoinCount.h"

namespace {
// Gives cheat builds a panel whose buttons change coins, gems, boosters and ads. Whether the build
// qualifies is asked of AndroidManager each time, and no manager counts as no. OnCreate hides the
// panel in other builds and binds the buttons once; Show repeats the check before opening. The
// actions hold no state of their own: they pass the work to CheatsManager, BoosterManager and
// OvelCanvas.
bool IsCheatBuild() {
    AndroidManager* android = AndroidManager::Instance();
    return android && android->PcgMode() == PackageMode::cheat;
}
}  // namespace

void CheatPanel::OnCreate() {
    // A panel authored open must still stay closed outside cheat builds.
    if (!IsCheatBuild()) sceneObject().SetActive(false);
    // Listeners add up, so binding twice would make one press pay 2000 coins instead of 1000.
    if (bound_) return;
    bound_ = true;
    // The listeners hold a handle instead of a raw pointer, so a press after the panel is gone
    // does nothing.
    engine::Handle<CheatPanel> self(this);
    auto bind = [self](engine::Button* button, void (CheatPanel::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (CheatPanel* p = self.Get()) (p->*action)();
        });
    };
    bind(btnClose.Get(), &CheatPanel::Close);
    bind(btnAddCoins.Get(), &CheatPanel::AddCoins);
    bind(btnAddGems.Get(), &CheatPanel::AddGems);
    bind(btnAd.Get(), &CheatPanel::AdState);
    bind(btnCreateBooster.Get(), &CheatPanel::CreateBooster);
    ShowAdLabel();
}

void CheatPanel::Show() {
    if (!IsCheatBuild()) {
        engine::Log::Info("@@## cheat panel is for cheat builds only");
        return;
    }
    sceneObject().SetActive(true);
    ShowAdLabel();
}

void CheatPanel::Close() { sceneObject().SetActive(false); }

void CheatPanel::AddCoins() {
    // Without a wallet the press ends here, before CheatsManager::AddCoins would log a line about
    // it.
    if (CoinCount::Instance) CheatsManager::AddCoins(CoinsPerPress);
}

void CheatPanel::AddGems() { CheatsManager::AddGems(GemsPerPress); }

void CheatPanel::CreateBooster() {
    if (BoosterManager* boosters = BoosterManager::Instance.Get()) boosters->CreateBoosterImmediately();
}

void CheatPanel::AdState() {
    OvelCanvas::ToggleTestMode();
    ShowAdLabel();
}

void CheatPanel::ShowAdLabel() {
    if (!btnAd) return;
    // The search includes inactive objects, since OnCreate may have hidden the panel just before
    // asking for the label.
    if (engine::Text* label = btnAd->sceneObject().GetComponentInChildren<engine::Text>(true))
        label->SetText(SDKManager::TestMode ? AdsOffLabel : AdsOnLabel);
}
