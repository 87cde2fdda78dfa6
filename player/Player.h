// The carrying rules of every character that carries: item moves at stations, pay-in at pads, dumping at the trash.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Stack;
class StackItem;
class ItemPool;
class ItemsCount;
class HumanoidAnimationControl;
class ICoinCollector;
class IVideoCollector;
class GarbageCan;

class Player : public engine::Component {
public:
    engine::Handle<Stack> stack;
    engine::Handle<engine::SceneObject> maxIndicator;
    engine::Handle<HumanoidAnimationControl> humanoidAnimationControl;
    engine::Handle<ItemsCount> itemsCount;
    engine::TemplateRef spendCoinPrefab;

    float pickupDelay = 0.15f;
    float pickupTimer = 0;
    float unlockDelay = 0.14f;
    float spedUpUnlockDelay = 0.14f;
    float coinsPerFrame = 1;
    float unlockTimer = 0;
    float dumpTimer = 0;
    bool isBuying = false;
    engine::Handle<engine::SceneObject> buyingFrom;
    bool isMainPlayer = false;
    bool canPickup = true;
    bool canShowAd = true;
    bool adTrigger = false;
    bool hapticTrigger = false;
    bool pickupTrigger = false;
    bool dropTrigger = false;
    bool buyingTrigger = false;
    bool adConditionsMet = false;

    void SetCanPickup(bool value) { canPickup = value; }
    // Carry pose from scratch (after a skin change): holding when anything is carried.
    void SetHumanoidAnimationControl();
    // Carry pose after one item moved: only the first item picked up and the last one put down change it.
    void UpdateHumanoidAnimationControl();

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StationMove(ItemPool& pool);
    bool Pickup(ItemPool& pool);
    bool Swap(ItemPool& pool);
    bool Drop(ItemPool& pool);
    void PayIn(ICoinCollector& collector, engine::SceneObject& zone);
    void Dump(GarbageCan& can);
    void Feedback();
    void PlayCoinFlight(engine::SceneObject& zone);
    void TakeOn(StackItem& item);
    void RefreshPanel();
    void MarkPickup();
    void MarkDrop();
};
