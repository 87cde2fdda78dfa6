// The state behind a tween or sequence handle; owned by the world's TweenSystem (internal to the tween module).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenSystem;
namespace detail {

struct TweenNode {
    enum class Kind { Tweener, Sequence };
    struct Item {
        float start = 0;
        std::shared_ptr<TweenNode> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;                // this pass
    };

    Kind kind = Kind::Tweener;
    TweenSystem* system = nullptr;

    // Settings.
    Ease ease = Ease::OutQuad;
    float delay = 0;
    float duration = 0;  // one loop of a tweener
    int loops = 1;       // < 0: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // A tweener bound to a target dies with it; an unbound one (null target) never does.
    Handle<Object> target;
    bool bound = false;
    // Reads the start value into the tweener's closure state; apply writes the value at eased progress e.
    std::function<void()> capture;
    std::function<void(float)> apply;

    // Progress.
    double elapsed = 0;
    int createdFrame = 0;
    bool started = false;
    bool dead = false;
    bool busy = false;               // inside its own advance (callbacks may call back into it)
    bool completeRequested = false;  // Complete() arrived while busy
    bool nested = false;             // owned and driven by a sequence
    std::weak_ptr<TweenNode> parent;
    double lastPos = -1;             // nested: last position applied
    bool completedThisPass = false;  // nested: OnComplete already ran in the parent's current pass

    // Sequence.
    std::vector<Item> items;
    float length = 0;
    float lastInsertStart = 0;
    bool sorted = false;
    int64_t pass = 0;
    float timeline = 0;

    // Length of one loop.
    float LoopLength() const { return kind == Kind::Sequence ? length : duration; }
    // Delay plus all loops; infinite for an endless tween.
    double FullDuration() const;
    bool TargetsAlive() const;
    bool HasTarget(const Object* obj) const;
    bool Playing() const;
};

// Moves a node to `pos` seconds on its own timeline (delay included). loopCap < 0: no loop limit.
// Returns false when a callback killed the node (or the sequence around it) on the way.
bool Goto(TweenNode& node, double pos, int64_t loopCap);
// Ends the node and every tween it owns; no callbacks.
void MarkDead(TweenNode& node);
// Jumps to the end and completes (silently killed instead when a target is gone).
void CompleteNode(TweenNode& node);
// One frame's advance of a top-level node.
void AdvanceNode(TweenNode& node, float dt);

}  // namespace detail
}  // namespace engine
