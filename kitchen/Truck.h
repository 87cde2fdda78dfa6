// A delivery truck: backs into its bay, puts its load down item by item, drives out to reload and comes back.
// Placed so that its forward axis is its parent's +z: the bay is at local z 3, the reload point at local z 35.
#pragma once

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"

class Stack;

class Truck : public engine::Component {
public:
    enum class State { BackingUp = 0, PullingForward = 1, Unloading = 2 };

    State state = State::BackingUp;
    engine::TransformRef leftDoor;
    engine::TransformRef rightDoor;
    engine::Handle<Stack> rawStack;
    // The drop-off stack beside the bay; its item pool hands raw items to the player and unloaders.
    engine::Handle<Stack> unloadedRawStack;
    engine::TemplateRef rawItemPrefab;
    int capacity = 10;
    float moveSpeed = 0.1f;
    float unloadDelay = 0.2f;
    float unloadTimer = 0;
    float shakeAmount = 0.02f;
    engine::TransformRef truckBody;
    engine::TransformRef unloaderTarget;
    std::string savePrefix;

    static constexpr float BayZ = 3;
    static constexpr float ReloadZ = 35;

    void BackUp();
    void Unload();
    void PullForward();
    void AddRawItems();
    void Load();
    void UnloadRawItem();
    void Shake(float shakeScale);
    void OpenDoors();
    void CloseDoors();

    void OnStart() override;
    void OnUpdate() override;
};
