// A fresh world, memory store and the shared scripted services per shop test, with the ad service installed and
// builders for the cook, the wallet, coin piles and the offer panels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "dining/ITable.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "flow/PlayerProfile.h"
#include "platform/CallLog.h"
#include "platform/ScriptedChannelSdk.h"
#include "platform/ScriptedPublisherKit.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/CoinInheritCanvas.h"
#include "shop/CustomAdManager.h"
#include "shop/RVCoinsUIManager.h"
#include "shop/RewardTips.h"
#include "shop/ShopManager.h"
#include "shop/ShopTypes.h"
#include "shop/RVShopScriptable.h"
#include "tests/support/ServicesFixture.h"
#include "ui/TextLabel.h"

inline void ResetShopStatics() {
    RVCoinsUIManager::Instance.Reset();
    CoinInheritCanvas::Instance.Reset();
    RewardTips::Ins.Reset();
    ShopManager::Instance.Reset();
    CustomAdManager::Instance.Reset();
    RVShopScriptable::ResetForTests();
}

// A payer that counts how often it heard that its coins were picked up.
class CountingTable : public engine::Component, public ITable {
public:
    int collectedReports = 0;
    std::map<Food*, int> orders;
    std::map<Food*, int>& GetOrders() override { return orders; }
    void UpdateUI() override {}
    void ReportCoinCollected() override { ++collectedReports; }
    engine::SceneObject* GetGameObject() override { return &sceneObject(); }
};

// A pop-up root: a rect to slide, a canvas group, and a video button inside.
struct Panel {
    engine::SceneObject* popup = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Button* rvButton = nullptr;
};

class ShopTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ResetShopStatics();
        RegisterShopTypes();
        world = std::make_unique<engine::World>();
        // The ad service serves the kit's rewarded requests, so readiness and results come from the channel.
        world->CreateObject("SDKManager")->AddComponent<SDKManager>();
    }
    void TearDown() override {
        world.reset();
        ResetShopStatics();
        ServicesFixture::TearDown();
    }

    // A new run: the process-wide objects go with the old world, the store remains.
    void Restart() {
        world.reset();
        ResetServiceStatics();
        ResetShopStatics();
        world = std::make_unique<engine::World>();
    }

    MainPlayer* MakePlayer(engine::Vector3 at = {0, 0, 0}) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("MainPlayer");
        o->SetTag("Player");
        o->transform().SetPosition(at);
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        o->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::Vector3{0, 1, 0});
        auto* player = o->AddComponent<MainPlayer>();
        world->EndBatch();
        return player;
    }
    CoinCount* MakeWallet() { return world->CreateObject("Coins")->AddComponent<CoinCount>(); }

    // "Coins/Card": one coin with a trigger zone, as a VIP table pays.
    void RegisterCoinCard() {
        world->RegisterTemplate("Coins/Card", [](engine::World&, engine::SceneObject& root) {
            root.transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
            root.AddComponent<engine::SphereCollider>(0.5f)->isTrigger = true;
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
    }
    // A pile of cards worth `values`, marked for the rewarded multiplier and paid by `payer`, at `at`.
    CoinGroup* MakePile(const std::vector<int>& values, ITable* payer, engine::Vector3 at) {
        CoinGroup* group = world->CreateObject("Pile")->AddComponent<CoinGroup>();
        group->rewardedMultiplier = true;
        engine::SceneObject* original = world->LoadTemplate("Coins/Card");
        for (int v : values) {
            Coin* c = world->Spawn(*original, at, engine::Quaternion::identity())->GetComponent<Coin>();
            c->value = v;
            c->table = payer;
            c->coinGroup = group;
            group->AddCoin(c);
        }
        return group;
    }

    Panel MakePanel(const std::string& name) {
        Panel p;
        p.popup = world->CreateObject(name);
        p.rect = p.popup->AddComponent<engine::RectTransform>();
        p.group = p.popup->AddComponent<engine::CanvasGroup>();
        p.rvButton = world->CreateObject("RV", &p.popup->transform())->AddComponent<engine::Button>();
        return p;
    }
    TextLabel* Label(engine::SceneObject* parent, const std::string& name) {
        return world->CreateObject(name, &parent->transform())->AddComponent<TextLabel>();
    }

};
