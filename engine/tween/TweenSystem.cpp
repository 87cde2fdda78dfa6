// The tween phase of the frame, and kill-by-target over the running tweens.
#include "engine/tween/TweenSystem.h"

#include "engine/tween/TweenNode.h"

namespace engine {

TweenSystem::~TweenSystem() {
    // Handles outlive the world; their tweens must read as ended, never run again.
    for (auto& n : active_) detail::MarkDead(*n);
}

void TweenSystem::Add(const std::shared_ptr<detail::TweenNode>& node) {
    node->system = this;
    node->createdFrame = world_.time().frameCount;
    active_.push_back(node);
}

void TweenSystem::AfterRoutines() {
    const Time& time = world_.time();
    // Callbacks may add tweens (they wait for the next frame) or kill any tween, this one included.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenNode> n = active_[i];
        if (n->dead || n->nested) continue;
        if (!n->TargetsAlive()) {
            detail::MarkDead(*n);
            continue;
        }
        if (n->paused || n->createdFrame >= time.frameCount) continue;
        detail::AdvanceNode(*n, n->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(active_, [](const std::shared_ptr<detail::TweenNode>& n) { return n->dead || n->nested; });
}

int TweenSystem::KillTweens(const Object& target, bool complete) {
    int killed = 0;
    // Only tweens that exist now: a completion callback may start a fresh tween on the same target.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenNode> n = active_[i];
        if (n->dead || n->nested || !n->HasTarget(&target)) continue;
        ++killed;
        if (complete)
            detail::CompleteNode(*n);
        else
            detail::MarkDead(*n);
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    for (const auto& n : active_)
        if (!n->dead && !n->nested && n->HasTarget(&target) && n->TargetsAlive()) return true;
    return false;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (const auto& n : active_)
        if (!n->dead && !n->nested && n->TargetsAlive()) ++count;
    return count;
}

}  // namespace engine
