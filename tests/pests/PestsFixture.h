// A fresh world per pest test: a floor, a level with burger cookers, mice with their holes and effects, the cheese
// trap manager, the cook, the wallet and the floating texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "boosters/BoosterManager.h"
#include "boosters/RVUIManager.h"
#include "economy/EffectsManager.h"
#include "economy/FloatingText.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel3D.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "kitchen/Cooker.h"
#include "pests/CheeseTrap.h"
#include "pests/CheeseTrapManager.h"
#include "pests/Mouse.h"
#include "pests/MouseTrapABManager.h"
#include "player/MainPlayer.h"
#include "tests/support/GameFixture.h"

// Supplies the shared world and builders for the pest tests. The managers keep themselves in
// static Instance handles that outlive a world, so these are reset both before a world is made and
// after it is destroyed; a new singleton used by these tests belongs in this list too. SetUp
// provides the templates and the floor, and each test then adds the cookers, mice, trap manager,
// cook or wallet it needs. Objects belong to the world, and the pointers handed out are good only
// while it lives. Time moves only when a test steps it, apart from one frame inside MakeLevel.
inline void ResetPestStatics() {
    CheeseTrapManager::Instance.Reset();
    CoinCount::Instance.Reset();
    EffectsManager::Instance.Reset();
    BoosterManager::Instance.Reset();
    RVUIManager::Instance.Reset();
    MainPlayer::Instance.Reset();
}

class PestsTest : public GameFixture {
protected:
    using Stat = Mouse::MouseStat;

    void SetUp() override {
        GameFixture::SetUp();
        // The statics are cleared before the world exists, so no component of the new world can
        // meet an instance left by an earlier test.
        ResetPestStatics();
        world = std::make_unique<engine::World>();
        RegisterFood("Burger", FoodType::Burger, true);
        // Templates are registered as builder functions, so the tests need no content files. The
        // cheese is created under the root and stored in the trap's field, giving each spawned
        // trap its own piece.
        world->RegisterTemplate("Pests/CheeseTrap", [](engine::World& w, engine::SceneObject& root) {
            root.transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
            root.AddComponent<CheeseTrap>()->cheese = w.CreateObject("Cheese", &root.transform());
            return engine::LoadResult{};
        });
        world->RegisterTemplate("Fx/Text", [](engine::World& w, engine::SceneObject& root) {
            w.CreateObject("Label", &root.transform())->AddComponent<engine::TextLabel3D>();
            root.AddComponent<FloatingText>();
            return engine::LoadResult{};
        });
        world->BeginBatch();
        engine::SceneObject* floor = world->CreateObject("Floor");
        // The walkable floor comes before any mouse, since agents need a surface to move on. It
        // measures 40 by 40, which limits where holes and cookers can be placed.
        floor->AddComponent<engine::NavMeshSurface>()->size = engine::Vector2{40, 40};
        world->EndBatch();
    }
    void TearDown() override {
        // Tears down in the reverse order of SetUp: the world goes first, while the statics and
        // the base fixture are still there for components being destroyed.
        world.reset();
        ResetPestStatics();
        GameFixture::TearDown();
    }

    // The level root with one burger cooker per position; each cooked stack holds up to 10 dishes.
    std::vector<Cooker*> MakeLevel(const std::vector<engine::Vector3>& cookerPositions) {
        world->BeginBatch();
        engine::SceneObject* root = world->CreateObject("Level");
        auto* level = root->AddComponent<Level>();
        engine::SceneObject* kitchen = world->CreateObject("Kitchen", &root->transform());
        // The level gets the kitchen as a parent of cookers, not the cookers themselves, so they
        // have to be created under it.
        level->cookerParents.emplace_back(kitchen);
        std::vector<Cooker*> out;
        for (size_t i = 0; i < cookerPositions.size(); ++i) {
            engine::SceneObject* obj = world->CreateObject("Cooker" + std::to_string(i), &kitchen->transform());
            obj->transform().SetPosition(cookerPositions[i]);
            auto* cooker = obj->AddComponent<Cooker>();
            cooker->cookedItemPrefab.path = "Items/Burger";
            cooker->rawStack = AddStack(*obj, "Raw", 5);
            cooker->cookedStack = AddStack(*obj, "Cooked", 10);
            // The per-level limit matches the 10 given to the stack, so applying the level does
            // not change its size.
            cooker->cookedStackLevelMax = {10};
            out.push_back(cooker);
        }
        world->EndBatch();
        // The cookers restore their stored dishes in their first frame; filling comes after.
        world->Step(Dt);
        // The pointers come back in the order of cookerPositions, so tests can index them by
        // position.
        return out;
    }
    // Puts n dishes on the cooker's cooked stack and stores the count as the cooker would.
    void Fill(Cooker* cooker, int n) {
        for (int i = 0; i < n; ++i) cooker->cookedStack->AddItem(GameFixture::SpawnItem("Items/Burger"));
        // Stores the whole stack's count, not n: filling 2 and then 3 stores 5.
        engine::Prefs::SetInt(cooker->BuildSavePrefix() + "cooked", cooker->cookedStack->Count());
    }

    // A mouse standing on its hole; tuned for short tests (no bursts unless asked).
    Mouse* MakeMouse(engine::Vector3 hole, float startDelay = 1, float cycle = 5, bool realistic = false) {
        world->BeginBatch();
        engine::SceneObject* holeObj = world->CreateObject("Hole");
        holeObj->transform().SetPosition(hole);
        engine::SceneObject* obj = world->CreateObject("Mouse");
        // The mouse starts exactly on its hole, so distances in the tests can be measured from the
        // position passed in.
        obj->transform().SetPosition(hole);
        auto* agent = obj->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.2f;
        // A trigger reports the cook's touch without pushing anyone. The mouse has no Rigidbody of
        // its own; the cook and the guest bring theirs.
        obj->AddComponent<engine::SphereCollider>(0.4f)->isTrigger = true;
        auto* mouse = obj->AddComponent<Mouse>();
        mouse->realisticMouse = realistic;
        mouse->normalSpeed = 4;
        mouse->runAwaySpeed = 8;
        mouse->agentRadius = 0.2f;
        mouse->startDelay = startDelay;
        mouse->lookForFoodCycle = cycle;
        mouse->eatingSpeed = 1;
        mouse->tipsColor = TipsColor;
        mouse->mouseMesh = world->CreateObject("Mesh", &obj->transform());
        mouse->cheeseFX = world->CreateObject("CheeseFX", &obj->transform());
        mouse->mouseInteractionFX = world->CreateObject("FleeFX", &obj->transform());
        // Only the cheese effect is switched off here. The mesh and the flee effect start switched
        // on, and the mouse has to hide them itself, which the tests check.
        mouse->cheeseFX->SetActive(false);
        // Set inside the batch together with the other fields, so the mouse is complete when the
        // batch ends.
        mouse->holePosition = &holeObj->transform();
        world->EndBatch();
        return mouse;
    }

    CheeseTrapManager* MakeTrapManager(engine::Vector3 spot) {
        world->BeginBatch();
        engine::SceneObject* obj = world->CreateObject("CheeseTrapManager");
        engine::SceneObject* spotObj = world->CreateObject("TrapSpot", &obj->transform());
        // A world position, so the spot stays correct even if the manager object is moved away
        // from the origin in this builder.
        spotObj->transform().SetPosition(spot);
        auto* m = obj->AddComponent<CheeseTrapManager>();
        m->cheeseTrap.path = "Pests/CheeseTrap";
        m->spawnPosition = &spotObj->transform();
        world->EndBatch();
        return m;
    }

    // Tagged "Player" with a kinematic body, as the cook is; far from everything until moved.
    engine::SceneObject* MakeCook(engine::Vector3 at = {-15, 0, -15}) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("Cook");
        // The tag is what the mouse goes by: a body without it can touch the mouse without scaring
        // it.
        o->SetTag("Player");
        o->transform().SetPosition(at);
        // Kinematic, so the cook stays where SetPosition puts it and is not moved by gravity or
        // collisions.
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        o->AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, engine::Vector3{0, 0.9f, 0});
        world->EndBatch();
        return o;
    }
    // Needs no batch, because no field is set after the component is added.
    CoinCount* MakeWallet() { return world->CreateObject("Coins")->AddComponent<CoinCount>(); }
    EffectsManager* MakeEffects() {
        world->BeginBatch();
        auto* fx = world->CreateObject("Effects")->AddComponent<EffectsManager>();
        // Leads to the template registered in SetUp, so each floating text brings one label that
        // Texts can find.
        fx->floatingTextPrefab.path = "Fx/Text";
        world->EndBatch();
        return fx;
    }
    std::vector<engine::TextLabel3D*> Texts() { return world->FindAll<engine::TextLabel3D>(); }
    std::vector<CheeseTrap*> Traps() { return world->FindAll<CheeseTrap>(); }

    // Steps until the predicate holds or `limit` seconds pass; the seconds it took (or more than limit).
    template <class Pred>
    float StepUntil(Pred pred, float limit) {
        // The predicate is tested before the first step, so the result is 0 if it already holds. A
        // result above the limit usually means a timeout, but the predicate may also have come
        // true on that last step, so tests check the state itself.
        float t = 0;
        while (!pred() && t <= limit) {
            world->Step(Dt);
            t += Dt;
        }
        return t;
    }

    // An unset handle counts as not shown. Only the object's own switch is read, so an inactive
    // parent makes no difference.
    static bool Shown(const engine::Handle<engine::SceneObject>& o) { return o && o->activeSelf(); }
    // Both vectors are copies, so clearing y leaves the caller's values alone. For example, (0, 0,
    // 0) and (3, 5, 4) are 5 apart.
    static float Flat(engine::Vector3 a, engine::Vector3 b) {
        a.y = 0;
        b.y = 0;
        return engine::Vector3::Distance(a, b);
    }

    static constexpr engine::Color TipsColor{1, 0.8f, 0.2f, 1};
};
