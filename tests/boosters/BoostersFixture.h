// A fresh world, memory store and the shared scripted services per booster test, with builders for pads, the manager, the
// offer panel, the cook and upgrade stations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoostButton.h"
#include "boosters/BoosterHolder.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimerUI.h"
#include "boosters/BoostersTypes.h"
#include "boosters/NewBoostersABManager.h"
#include "boosters/RVUIManager.h"
#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/EffectsManager.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/PlayerProfile.h"
#include "items/BoosterFlags.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedHaptics.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "tests/support/ServicesFixture.h"
#include "ui/TextLabel.h"

// Builds the world that booster tests run in and wipes the shared state around it. Instances and
// switches held in statics outlive a world, so SetUp clears them before the new world exists and
// TearDown clears them again once it is gone. Tests register pad templates by name first.
// MakeManager and PlacePad then refer to those templates through the same "Boosters/" path, one as
// a pool entry and the other as a pad set down directly. The remaining builders supply the cook,
// the wallet and the offer panel, and the small readers at the end report what the manager and the
// countdown rows hold.
inline void ResetBoosterStatics() {
    BoosterManager::Instance.Reset();
    BoosterManager::areBoostersEnabled = true;
    BoosterHolder::Instance.Reset();
    RVUIManager::Instance.Reset();
    NewBoostersABManager::Instance.Reset();
    BoosterFlags::infiniteStackEnabled = false;
    EffectsManager::Instance.Reset();
    ABTestManager::ResetSwitches();
}

// The parts of the offer panel a test reads.
struct OfferPanel {
    // These are plain pointers to objects the world made, so they must not be read after TearDown
    // resets the world.
    RVUIManager* manager = nullptr;
    engine::SceneObject* popup = nullptr;
    TextLabel* title = nullptr;
    TextLabel* description = nullptr;
    TextLabel* imgDesc = nullptr;
    engine::SceneObject* rvButton = nullptr;
    engine::SceneObject* firstTimeGroup = nullptr;
    engine::SceneObject* defaultGroup = nullptr;
    engine::RawImage* rawImg = nullptr;
    engine::SceneObject* timersParent = nullptr;
};

class BoostersTest : public ServicesFixture {
protected:
    // The base set-up comes first because kit belongs to it, and the timer row comes last because
    // its template is registered in the new world.
    void SetUp() override {
        ServicesFixture::SetUp();
        ResetBoosterStatics();
        RegisterBoostersTypes();
        // Rewarded videos succeed by default; a test that wants a failure scripts false before it
        // shows the video.
        kit->ScriptRewarded(true);
        world = std::make_unique<engine::World>();
        RegisterTimerRow();
    }
    void TearDown() override {
        // The world goes before the statics are cleared, so anything its objects leave in them
        // while being destroyed is wiped as well.
        world.reset();
        ResetBoosterStatics();
        ServicesFixture::TearDown();
    }

    // A pad template at "Boosters/<name>": a trigger zone, a visual child, and the booster kind T.
    template <class T>
    void RegisterPad(const std::string& name, std::function<void(T&)> setup = {}) {
        // The builder runs later, when the template is loaded, so name and setup are captured by
        // value; references would dangle once RegisterPad returns.
        world->RegisterTemplate("Boosters/" + name, [name, setup](engine::World& w, engine::SceneObject& root) {
            root.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
            root.AddComponent<engine::BoxCollider>(engine::Vector3{2, 1, 2})->isTrigger = true;
            engine::SceneObject* visual = w.CreateObject("Visual", &root.transform());
            auto* b = root.AddComponent<T>();
            b->boosterName = name;
            b->boosterCNName = "CN " + name;
            b->description = "About " + name;
            b->visualGO = visual;
            // Setup runs after the defaults, so it can override them. The check is needed because
            // calling an empty std::function throws.
            if (setup) setup(*b);
            return engine::LoadResult{};
        });
    }
    void RegisterTimerRow() {
        // The path must stay equal to the one MakeOffer puts in timerPrefab, or the panel has no
        // row to build.
        world->RegisterTemplate("UI/TimerRow", [](engine::World& w, engine::SceneObject& root) {
            auto* row = root.AddComponent<BoosterTimerUI>();
            row->titleText = w.CreateObject("Title", &root.transform())->AddComponent<TextLabel>();
            row->timerText = w.CreateObject("Time", &root.transform())->AddComponent<TextLabel>();
            return engine::LoadResult{};
        });
    }

    // The manager with its pool and spawn points; made inside a batch so every field is set before it starts.
    BoosterManager* MakeManager(const std::vector<std::string>& pads, const std::vector<engine::Vector3>& points) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("BoosterManager");
        auto* m = o->AddComponent<BoosterManager>();
        // The prefix has to match RegisterPad. An empty list is allowed and gives a manager that
        // has no pads of its own to put out.
        for (const auto& p : pads) m->boosters.push_back({"Boosters/" + p});
        for (size_t i = 0; i < points.size(); ++i) {
            engine::SceneObject* point = world->CreateObject("Spawn" + std::to_string(i));
            point->transform().SetPosition(points[i]);
            m->spawnPositions.emplace_back(&point->transform());
        }
        world->EndBatch();
        return m;
    }

    // The default place, 30 units from the origin, keeps the cook off a pad set down at PlacePad's
    // default position until a test moves her there.
    MainPlayer* MakePlayer(engine::Vector3 at = {0, 0, -30}) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("MainPlayer");
        o->SetTag("Player");
        o->transform().SetPosition(at);
        // Kinematic, so the cook stays where a test puts her instead of being moved by gravity or
        // contacts.
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
        auto* player = o->AddComponent<MainPlayer>();
        world->EndBatch();
        return player;
    }

    CoinCount* MakeWallet() { return world->CreateObject("Coins")->AddComponent<CoinCount>(); }

    OfferPanel MakeOffer() {
        OfferPanel p;
        world->BeginBatch();
        engine::SceneObject* root = world->CreateObject("RVUI");
        p.popup = world->CreateObject("Popup", &root->transform());
        p.popup->AddComponent<engine::RectTransform>();
        p.popup->AddComponent<engine::CanvasGroup>();
        auto label = [&](const char* name) {
            return world->CreateObject(name, &p.popup->transform())->AddComponent<TextLabel>();
        };
        p.title = label("Title");
        p.description = label("Description");
        p.imgDesc = label("ImgDesc");
        p.rvButton = world->CreateObject("RV", &p.popup->transform());
        p.firstTimeGroup = world->CreateObject("FirstTime", &p.popup->transform());
        p.defaultGroup = world->CreateObject("Default", &p.popup->transform());
        p.rawImg = world->CreateObject("RawImg", &p.popup->transform())->AddComponent<engine::RawImage>();
        // A sibling of the popup, not its child, so countdown rows can stay visible after the
        // offer is hidden.
        p.timersParent = world->CreateObject("Timers", &root->transform());
        p.popup->SetActive(false);
        p.timersParent->SetActive(false);
        // The manager sits on the root, which stays active, because the popup is switched off at
        // rest. Its fields are filled before the batch ends, so it starts with the whole panel
        // wired.
        p.manager = root->AddComponent<RVUIManager>();
        p.manager->popup = p.popup;
        p.manager->titleText = p.title;
        p.manager->descriptionText = p.description;
        p.manager->imgDescText = p.imgDesc;
        p.manager->rvButton = p.rvButton;
        p.manager->firstTimeGroup = p.firstTimeGroup;
        p.manager->defaultGroup = p.defaultGroup;
        p.manager->rawImg = p.rawImg;
        p.manager->timersParent = p.timersParent;
        p.manager->timerPrefab = {"UI/TimerRow"};
        world->EndBatch();
        return p;
    }

    // A standing pad of kind T in the scene (not from the pool), at `at`.
    template <class T>
    T* PlacePad(const std::string& name, engine::Vector3 at = {0, 0, 0}) {
        // RegisterPad must have run for this name with the same T. The loaded template is just the
        // source; the returned pad belongs to the spawned copy.
        engine::SceneObject* original = world->LoadTemplate("Boosters/" + name);
        return world->Spawn(*original, at, engine::Quaternion::identity())->GetComponent<T>();
    }

    // An upgrade pad with `levels` level roots; `cookerFood` (a food registered with RegisterFood) puts a cooker
    // making it under each root.
    Upgradable* MakeUpgradePad(const std::string& name, int levels, const std::string& cookerFood = "",
                               engine::Vector3 at = {});

    Level* MakeLevel() { return world->CreateObject("Level")->AddComponent<Level>(); }

    engine::SceneObject* Pad(BoosterManager* m) { return m->currBooster(); }
    // Gives an empty name both when no pad is out and when the object has no Booster, so a test
    // can compare it without checking for null first.
    std::string PadName(BoosterManager* m) {
        engine::SceneObject* pad = m->currBooster();
        Booster* b = pad ? pad->GetComponent<Booster>() : nullptr;
        return b ? b->boosterName : "";
    }
    // Searches the world instead of the manager's own list, so a row that has dropped out of that
    // list but still exists is found too.
    std::vector<BoosterTimerUI*> Rows() { return world->FindAll<BoosterTimerUI>(true); }
};
