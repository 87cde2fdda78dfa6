// A conveyor cooker: raw items fed from its raw stack ride a belt, turn into dishes at its centre and land on
// its cooked stack. The belt is moved here, frame by frame, not by tweens or physics.
#pragma once

#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "kitchen/WaiterPickup.h"

class ScrollTexture;
class Stack;
class StackItem;
class Upgradable;

namespace engine {
class Image;
}

class Cooker : public engine::Component, public WaiterPickup {
public:
    engine::Handle<ScrollTexture> scrollTex;
    std::vector<engine::TransformRef> treadWheels;
    // Sets the cooking speed; each upgrade level's root holds a cooker with its own value.
    int level = 0;
    engine::Handle<Stack> rawStack;
    engine::Handle<Stack> cookedStack;
    engine::TransformRef startPos;
    std::vector<engine::Handle<StackItem>> movingItems;
    engine::TemplateRef cookedItemPrefab;
    engine::TemplateRef rawItemPrefab;
    // The dish icon above the station (an image on a world-space canvas).
    engine::Handle<engine::Image> iconeRenderer;
    float speed = 0.015f;
    float timeBetweenItems = 0.04f / 0.015f;
    float timer = 0;
    std::string savePrefix;
    int lastRawCount = 0;
    std::vector<int> rawStackLevelMax;
    std::vector<int> cookedStackLevelMax;

    void Load();
    void SetStackSizes();
    void StartMovingRawItem();
    void CookItem(StackItem* item);
    void StackCookedItem(StackItem* item);
    // Forgets the saved contents and destroys everything the station holds, the belt included.
    void Clear();
    // Raises `level` and the speeds derived from it; the stack maxima stay.
    void Upgrade();
    float GetSpeed() const { return static_cast<float>(level) * 0.0075f + 0.015f; }
    float GetTimeBetweenItems() const { return 0.04f / speed; }
    void SetScrollTexSpeed();
    void SetCookedItemPrefab(const engine::TemplateRef& prefab) { cookedItemPrefab = prefab; }

    Food* GetFood() const override;
    bool IsActive() const override;
    engine::Vector3 GetWaiterTarget() const override;
    int GetReadyItemsCount() const override;
    int GetTotalItemsCount() const override;

    // "LVL" + level + the name of the pad that holds this cooker (this object's own name when no pad does).
    std::string BuildSavePrefix() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowIcon();
};
