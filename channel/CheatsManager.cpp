// Developer changes to the game state, and the rows they hang in the publisher kit's debug menu.
#include "channel/CheatsManager.h"

#include <algorithm>
#include <climits>

#include "channel/DevelopmentModeOnly.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/CoinCount.h"
#include "flow/LevelManager.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "platform/PublisherKit.h"
#include "platform/Services.h"

namespace {
// The change a wallet holding `have` may take: never below 0, never past INT_MAX.
int ClampChange(int have, int amount) {
    // Added in 64 bits so that a nearly full wallet cannot overflow. With 300 held and -1000 asked
    // the sum is -700, clamped to 0, so the change is -300; at INT_MAX - 5 a request for 1000
    // gives 5.
    const long long wanted = static_cast<long long>(have) + amount;
    const long long result = std::clamp<long long>(wanted, 0, INT_MAX);
    return static_cast<int>(result - have);
}
}  // namespace

CheatsManager* CheatsManager::Instance() {
    // Falls back to a search for a manager that has not registered itself yet. The one found is
    // returned but not stored; OnCreate does the storing.
    if (CheatsManager* m = _instance.Get()) return m;
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirst<CheatsManager>(true) : nullptr;
}

void CheatsManager::ResetForTests() {
    // If this stayed set, the next manager's OnCreate would return before subscribing to the kit,
    // and its rows would never be added.
    _initialized = false;
    _instance.Reset();
    rowsAdded_ = false;
    missingMenuLogged_ = false;
}

void CheatsManager::OnCreate() {
    // The first manager survives scene loads, so a scene that carries its own copy would bring in
    // a second one. The newcomer removes its whole object and leaves the first in charge.
    if (_instance && _instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    _instance = this;
    world().KeepAcrossLoads(&sceneObject());
    if (_initialized) return;
    engine::Handle<CheatsManager> self(this);
    // Set before subscribing, because a handler that runs inside the call clears it again. Set
    // afterwards, it would mark a finished subscription as still open.
    kitSubscribed_ = true;
    // A kit that is already ready runs the handler inside this call.
    kitSubscription_ = platform::Services::Instance().kit->SubscribeInitFinished([self] {
        if (CheatsManager* m = self.Get()) m->OnKitInitialized();
    });
}

void CheatsManager::OnDestroy() {
    // A duplicate that removed itself in OnCreate also ends up here; it must not clear the handle
    // or the subscriptions of the real manager.
    if (_instance.Get() != this) return;
    if (kitSubscribed_) platform::Services::Instance().kit->UnsubscribeInitFinished(kitSubscription_);
    if (sceneSubscribed_) world().UnsubscribeSceneLoaded(sceneSubscription_);
    _instance.Reset();
}

void CheatsManager::OnKitInitialized() {
    if (_initialized) return;
    _initialized = true;
    if (kitSubscribed_) {
        kitSubscribed_ = false;
        platform::Services::Instance().kit->UnsubscribeInitFinished(kitSubscription_);
    }
    // True means there is nothing left to wait for, which includes builds that get no rows at all.
    // Only a missing menu object leads on to the scene subscription.
    if (TryAddRows()) return;
    // The menu may come with a later scene; the rows go to the first one that has it.
    engine::Handle<CheatsManager> self(this);
    sceneSubscribed_ = true;
    sceneSubscription_ = world().SubscribeSceneLoaded([self](engine::Scene&) {
        CheatsManager* m = self.Get();
        // Tried again on each scene load until the menu turns up. The flag is checked too, so a
        // call arriving after the job is done changes nothing.
        if (!m || !m->sceneSubscribed_ || !m->TryAddRows()) return;
        m->sceneSubscribed_ = false;
        m->world().UnsubscribeSceneLoaded(m->sceneSubscription_);
    });
}

bool CheatsManager::TryAddRows() {
    if (rowsAdded_) return true;
    // Players' builds get no rows, so their consent screen offers no debug menu.
    if (!DevelopmentModeOnly::IsTesterBuild()) return true;
    engine::SceneObject* menu = world().FindObject(DebugMenuName, true);
    if (!menu) {
        if (!missingMenuLogged_) {
            missingMenuLogged_ = true;
            engine::Log::Info(std::string("@@## no \"") + DebugMenuName +
                              "\" object for the debug menu yet; the cheat rows wait for a scene that has one");
        }
        return false;
    }
    // Set before the rows are spawned: a missing template costs only its own row and a warning,
    // and the rows that did appear are not added a second time.
    rowsAdded_ = true;
    menu_ = menu;
    for (const engine::TemplateRef& row : CheatsPrefabs) {
        if (engine::SceneObject* original = row.Load(world()))
            world().Spawn(*original, &menu->transform());
        else
            engine::Log::Warning("@@## cheat row template \"" + row.path + "\" is missing");
    }
    return true;
}

void CheatsManager::OnUpdate() {
    engine::SceneObject* menu = menu_.Get();
    // The handle is filled only when rows are added, so in players' builds, or before a menu is
    // found, this does nothing.
    if (!menu) return;
    const auto& kit = platform::Services::Instance().kit;
    const bool open = kit && kit->DebugMenuOpen();
    // The kit holds the open state and the object follows it. SetActive is called only when the
    // two differ, not on each update.
    if (menu->activeSelf() != open) menu->SetActive(open);
}

void CheatsManager::CloseDebugMenu() {
    if (const auto& kit = platform::Services::Instance().kit) kit->SetDebugMenuOpen(false);
}

// ---- level

int CheatsManager::GetCurrentLevel() {
    // The running level manager is asked first; the saved number serves scenes without one.
    // SetLevel makes the same choice, so a change is read back from where it was written.
    if (LevelManager* m = LevelManager::Instance.Get()) return m->LevelNumber();
    return engine::Prefs::GetInt(SaveKeys::LevelNumber, 0);
}

void CheatsManager::SetLevel(int val) {
    if (LevelManager* m = LevelManager::Instance.Get())
        m->SetLevel(val);
    else
        engine::Prefs::SetInt(SaveKeys::LevelNumber, val);
}

// The level is held at 0 or above like the wallets: at level 3 a step of -5 becomes -3 and ends at
// 0.
void CheatsManager::AddLevel(int amount) { SetLevel(GetCurrentLevel() + ClampChange(GetCurrentLevel(), amount)); }

// ---- wallets

int CheatsManager::GetCurrentCoins() {
    CoinCount* wallet = CoinCount::Instance.Get();
    return wallet ? wallet->GetCoins() : 0;
}

void CheatsManager::AddCoins(int amount) {
    CoinCount* wallet = CoinCount::Instance.Get();
    if (!wallet) {
        engine::Log::Info("@@## no coin wallet in this scene; coins unchanged");
        return;
    }
    const int change = ClampChange(wallet->GetCoins(), amount);
    // UseCoins takes the amount as a positive number, hence the sign change: 300 coins and a
    // request for -1000 become UseCoins(300). An empty wallet asked to lose more gives a change of
    // 0, and neither call is made.
    if (change < 0)
        wallet->UseCoins(-change);
    else if (change > 0)
        wallet->AddCoins(change);
}

int CheatsManager::GetCurrentGems() {
    PlayerProfile* profile = PlayerProfile::Instance();
    return profile ? profile->gems() : 0;
}

void CheatsManager::AddGems(int amount) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    // Same limits as for coins, with the profile as the wallet.
    const int change = ClampChange(profile->gems(), amount);
    if (change < 0)
        profile->UseGems(-change);
    else if (change > 0)
        profile->AddGems(change);
}

// ---- scene

void CheatsManager::Reload() {
    if (engine::World* world = engine::World::CurrentOrNull()) world->LoadScene(RestaurantScene);
}

void CheatsManager::ResetCurrentLevel() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    // The clearing comes before the reload, so that the scene starts again from the cleared state
    // instead of keeping objects built from the old one.
    for (Cooker* cooker : world->FindAll<Cooker>(true)) cooker->Clear();
    for (UnlockArea* area : world->FindAll<UnlockArea>(true)) area->Clear();
    // A pad with a prefix of its own (the idle booth's) holds one level for every restaurant, not this one's.
    for (Upgradable* station : world->FindAll<Upgradable>(true))
        if (!station->HasCustomSavePrefix()) station->Clear();
    Reload();
}
