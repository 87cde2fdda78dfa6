// One coin on the floor: the first touch by the player collects its pile, and each coin flies into the cook.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CoinGroup;
class ITable;
namespace engine {
class Rigidbody;
}

// A list of argument-less callbacks.
class CoinEvent {
public:
    int Subscribe(std::function<void()> fn);
    void Unsubscribe(int token);
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Raise() const;
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextToken_ = 1;
};

class Coin : public engine::Component {
public:
    // Raised after every accepted touch.
    static inline CoinEvent CollectCoinsInvoke;

    int value = 1;
    engine::Vector3 startScale{1, 1, 1};
    engine::Handle<ITable> table;
    engine::Handle<CoinGroup> coinGroup;
    // False makes the flight purely visual.
    bool addValue = true;

    void Triggered();
    // At the end of the flight the coin is destroyed when `destroy`, otherwise deactivated.
    void Collect(bool destroy);

    bool IsTriggered() const { return triggered; }
    // An offer closed without collecting the pile: the coin can be touched again.
    void ResetTrigger() {
        if (!collected) triggered = false;
    }
    bool IsCollected() const { return collected; }

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Credit(bool destroy);

    bool triggered = false;
    bool collected = false;
    engine::Handle<engine::Rigidbody> rb;
};
