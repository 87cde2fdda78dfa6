// The world's tween runner: advances every tween once a frame, after routines and delayed calls.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace detail {
struct TweenNode;
}

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    ~TweenSystem() override;

    void AfterRoutines() override;

    World& world() const { return world_; }
    // Takes ownership of a new tween; it first advances in a later frame's tween phase.
    void Add(const std::shared_ptr<detail::TweenNode>& node);
    // Kills (or completes) every running tween and sequence bound to `target`; returns how many.
    int KillTweens(const Object& target, bool complete);
    bool IsTweening(const Object& target) const;
    // Running top-level tweens and sequences (tweens inside a sequence are not counted).
    int activeCount() const;

private:
    World& world_;
    std::vector<std::shared_ptr<detail::TweenNode>> active_;
};

}  // namespace engine
