// Building economy scenes in code, and the store-and-world restart.
#include "EconomyFixture.h"

#include <atomic>
#include <unistd.h>

#include "channel/SDKManager.h"
#include "dining/Waiter.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/EffectsManager.h"
#include "economy/UpgradeLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/Global.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/Truck.h"
#include "kitchen/Unloader.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "tutorial/Tutorial.h"
#include "ui/HapticManager.h"

namespace {
// Gives every economy test a preference file in a directory of its own, scripted platform services
// and a fresh world, and builds wallets, players, coin piles, unlock areas and upgrade pads in
// that world. Static members outlive a world, so they are reset at set-up, at teardown and at a
// restart. SetUp has to run first, since the makers use the world and some also write to the
// store. Restart reopens the same file under a new world: saved values stay, but pointers handed
// out earlier are no longer valid.
void ResetStatics() {
    LevelManager::Instance.Reset();
    Level::CurrentLevel.Reset();
    CoinCount::Instance.Reset();
    MainPlayer::Instance.Reset();
    EffectsManager::Instance.Reset();
    Tutorial::Instance.Reset();
    HapticManager::Instance.Reset();
    HapticManager::hapticEnabled = true;
    Global::GameUpgradeOrUnlockTimes = 0;
    CoinGroup::AllCoinGroups.clear();
    Coin::CollectCoinsInvoke.Clear();
    BrindlekitHelper::IsInAd = false;
    SDKManager::ResetForTests();
    ABTestManager::ResetSwitches();
}
}  // namespace

void EconomyTest::SetUp() {
    // The process id separates test programs running side by side, and the counter separates tests
    // within one. Process 1234 gets economy-test-1234-0, then economy-test-1234-1.
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("economy-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    store = std::make_unique<engine::PreferenceStore>(dir / "prefs.db");
    engine::Prefs::SetStore(store.get());
    ResetStatics();
    log = std::make_shared<platform::CallLog>();
    // All scripted services write to this one log, so a test can read their calls from a single
    // place.
    kit = std::make_shared<platform::ScriptedPublisherKit>(log);
    kit->FinishInit();
    platform::Services s;
    s.kit = kit;
    s.channel = std::make_shared<platform::ScriptedChannelSdk>(log);
    s.haptics = std::make_shared<platform::ScriptedHaptics>(log);
    platform::Services::Install(s);
    // The world comes last, so the store and the services are in place before any component
    // exists.
    world = std::make_unique<engine::World>();
}

// Takes things down from the top: the world goes while its components can still reach the store
// and services, and Prefs lets go of its raw pointer before the store is freed.
void EconomyTest::TearDown() {
    world.reset();
    ResetStatics();
    platform::Services::Reset();
    engine::Prefs::SetStore(nullptr);
    store.reset();
    // With an error code, a directory that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The old store is closed before the same file is opened again, so the new one sees only what was
// really saved. The services and their log are not replaced, so log lines from before the restart
// remain.
void EconomyTest::Restart() {
    world.reset();
    ResetStatics();
    engine::Prefs::SetStore(nullptr);
    store.reset();
    store = std::make_unique<engine::PreferenceStore>(dir / "prefs.db");
    engine::Prefs::SetStore(store.get());
    world = std::make_unique<engine::World>();
}

void EconomyTest::SetLevelNumber(int n) { engine::Prefs::SetInt(SaveKeys::LevelNumber, n); }

CoinCount* EconomyTest::MakeWallet(int coins) {
    // The balance is stored before the component is added, so it is already there when CoinCount
    // starts.
    engine::Prefs::SetInt(SaveKeys::Coins, coins);
    return world->CreateObject("Coins")->AddComponent<CoinCount>();
}

MainPlayer* EconomyTest::MakePlayer(engine::Vector3 at) {
    world->BeginBatch();
    engine::SceneObject* o = world->CreateObject("MainPlayer");
    o->SetTag("Player");
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces, so the player stays where the test puts it.
    body->isKinematic = true;
    // With a height of 2 and its centre raised by 1, the capsule stands on the object's position
    // instead of being half sunk below it.
    o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
    auto* player = o->AddComponent<MainPlayer>();
    world->EndBatch();
    return player;
}

CoinGroup* EconomyTest::MakePile(int count, int value, const std::string& name) {
    world->BeginBatch();
    engine::SceneObject* pileObject = world->CreateObject(name);
    auto* pile = pileObject->AddComponent<CoinGroup>();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = world->CreateObject("Coin" + std::to_string(i), &pileObject->transform());
        // Zones of radius 0.5 set 2 apart do not overlap: coin 0 covers x from -0.5 to 0.5 and
        // coin 1 from 1.5 to 2.5.
        o->transform().SetPosition({static_cast<float>(i) * 2.0f, 0.5f, 0});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        auto* zone = o->AddComponent<engine::SphereCollider>(0.5f);
        zone->isTrigger = true;
        auto* coin = o->AddComponent<Coin>();
        coin->value = value;
        // The link runs both ways: the coin names its pile here, and the pile lists the coin
        // below.
        coin->coinGroup = pile;
        pile->AddCoin(coin);
    }
    world->EndBatch();
    return pile;
}

// Builds a full cost label and hands the same parts to the CostCanvas and to the caller, so a test
// can check what the canvas does to them. It opens no batch itself; MakeArea and MakePad call it
// inside theirs.
LabelParts EconomyTest::MakeLabel(engine::SceneObject& parent) {
    LabelParts l;
    engine::SceneObject* root = world->CreateObject("CostCanvas", &parent.transform());
    // Each text gets a parent of its own, so switching that parent off hides one text and leaves
    // the others in the same dock alone.
    auto text = [&](const char* name, engine::SceneObject* under) {
        engine::SceneObject* holder = world->CreateObject(std::string(name) + "Holder", &under->transform());
        return world->CreateObject(name, &holder->transform())->AddComponent<engine::Text>();
    };
    // Images hang directly under the root, so hiding a dock does not hide a ring.
    auto image = [&](const char* name) {
        return world->CreateObject(name, &root->transform())->AddComponent<engine::Image>();
    };
    l.oldDock = world->CreateObject("OldDock", &root->transform());
    l.newDock = world->CreateObject("NewDock", &root->transform());
    l.unlockDock = world->CreateObject("UnlockDock", &root->transform());
    l.upgradeDock = world->CreateObject("UpgradeDock", &root->transform());
    l.arrow = world->CreateObject("Arrow", &root->transform());
    l.costText = text("CostText", l.oldDock);
    l.levelText = text("LevelText", l.oldDock);
    l.messageText = text("MessageText", l.oldDock);
    l.newCostText = text("NewCostText", l.newDock);
    l.newLevelText = text("NewLevelText", l.newDock);
    l.newMessageText = text("NewMessageText", l.newDock);
    l.ring = image("Ring");
    l.newRing = image("NewRing");
    l.newRingUnlock = image("NewRingUnlock");
    auto* c = root->AddComponent<CostCanvas>();
    c->costText = l.costText;
    c->newCostText = l.newCostText;
    c->levelText = l.levelText;
    c->newLevelText = l.newLevelText;
    c->messageText = l.messageText;
    c->newMessageText = l.newMessageText;
    c->ring = l.ring;
    c->newRing = l.newRing;
    c->newRingUnlock = l.newRingUnlock;
    c->oldDock = l.oldDock;
    c->newDock = l.newDock;
    c->UnlockDock = l.unlockDock;
    c->UpgradeDock = l.upgradeDock;
    c->upgradeArrows.emplace_back(l.arrow);
    // The two coin objects are not copied into LabelParts; a test reaches them through the canvas.
    c->coin = world->CreateObject("Coin", &root->transform());
    c->newCoin = world->CreateObject("NewCoin", &root->transform());
    l.canvas = c;
    return l;
}

// Returns a new "Station" child in every case; for None it is a bare object without a component.
engine::SceneObject* EconomyTest::AddStation(engine::SceneObject& parent, Station station) {
    engine::SceneObject* o = world->CreateObject("Station", &parent.transform());
    switch (station) {
        case Station::None: break;
        case Station::Cooker: o->AddComponent<Cooker>(); break;
        case Station::Unloader: o->AddComponent<Unloader>(); break;
        case Station::Waiter: o->AddComponent<Waiter>(); break;
        case Station::Truck: o->AddComponent<Truck>(); break;
        case Station::DrinkMachine: o->AddComponent<DrinkMachine>(); break;
        // Both components sit on children here, so a lookup on the station object alone does not
        // find them.
        case Station::CookerAndUnloader:
            world->CreateObject("Unloader", &o->transform())->AddComponent<Unloader>();
            world->CreateObject("Cooker", &o->transform())->AddComponent<Cooker>();
            break;
    }
    return o;
}

AreaParts EconomyTest::MakeArea(const std::string& name, Station station, int authoredCost) {
    AreaParts a;
    world->BeginBatch();
    engine::SceneObject* o = world->CreateObject(name);
    auto* zone = o->AddComponent<engine::BoxCollider>(engine::Vector3{2, 1, 2});
    zone->isTrigger = true;
    // The visual and the content are siblings, so the label can be hidden while the unlocked
    // content shows, and the other way round.
    a.visualRoot = world->CreateObject("Visual", &o->transform());
    a.label = MakeLabel(*a.visualRoot);
    a.content = world->CreateObject("Content", &o->transform());
    AddStation(*a.content, station);
    a.area = o->AddComponent<UnlockArea>();
    a.area->visualRoot = a.visualRoot;
    a.area->unlockedGO = a.content;
    a.area->costCanvas = a.label.canvas;
    a.area->cost = authoredCost;
    world->EndBatch();
    return a;
}

PadParts EconomyTest::MakePad(const std::string& name, Station station, int levels, std::vector<int> authoredCosts) {
    PadParts p;
    world->BeginBatch();
    engine::SceneObject* o = world->CreateObject(name);
    auto* zone = o->AddComponent<engine::BoxCollider>(engine::Vector3{2, 1, 2});
    zone->isTrigger = true;
    p.label = MakeLabel(*o);
    p.pad = o->AddComponent<Upgradable>();
    p.pad->costCanvas = p.label.canvas;
    for (int i = 0; i < levels; ++i) {
        engine::SceneObject* root = world->CreateObject("Level" + std::to_string(i), &o->transform());
        AddStation(*root, station);
        auto* lvl = root->AddComponent<UpgradeLevel>();
        lvl->root = root;
        // Levels beyond the given costs keep UpgradeLevel's own default. Three levels with costs
        // {10, 20} set Level0 and Level1 and leave Level2 untouched.
        if (i < static_cast<int>(authoredCosts.size())) lvl->cost = authoredCosts[i];
        // Both lists grow in the same pass, so roots[i] is the object that carries
        // upgradeLevels[i].
        p.pad->upgradeLevels.emplace_back(lvl);
        p.roots.push_back(root);
    }
    world->EndBatch();
    return p;
}
