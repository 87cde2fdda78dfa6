// Handles to running tweens and sequences: fluent settings and control, safe to keep after the tween ended.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class World;

// Restart jumps back to the start value at each loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenNode;
}

// Settings and control shared by tweens and sequences. Every call on a handle whose tween has ended (or on a
// default-constructed handle) does nothing; queries then report an inactive tween.
template <class Self>
class TweenControls {
public:
    // Seconds before the tween starts; its start value is read when the delay is over.
    Self& SetDelay(float seconds);
    // count < 0 loops forever; 0 counts as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, unaffected by the time scale.
    Self& SetUpdate(bool unscaled);
    Self& OnComplete(std::function<void()> fn);
    // After each advance, once the tween has started (not during its delay).
    Self& OnUpdate(std::function<void()> fn);
    Self& Pause();
    Self& Play();

    // Stops where it is; with complete, first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: to the end of its current loop), runs OnComplete, ends.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    // Without the delay; one loop with includeLoops false; infinite for an endless tween.
    float Duration(bool includeLoops = true) const;
    // Seconds advanced so far, delay included.
    float Elapsed() const;

    const std::weak_ptr<detail::TweenNode>& node() const { return node_; }

protected:
    TweenControls() = default;
    explicit TweenControls(const std::shared_ptr<detail::TweenNode>& node) : node_(node) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenNode> node_;
};

// One value animated from its start to an end value.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenNode>& node) : TweenControls(node) {}

    Tween& SetEase(Ease ease);
    Ease ease() const;
};

// A timeline of tweens and callbacks. Built in the frame it is created; it starts advancing the next frame, and
// from then on it can no longer be changed (see engine/tween/README.md).
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::TweenNode>& node) : TweenControls(node) {}

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the timeline later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
    // Binds the sequence to an object besides the targets of its tweens: destroying it kills the sequence
    // silently and KillTweens on it reaches the sequence.
    Sequence& SetTarget(Object* target);
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

// An empty sequence in the current world, or in `world`.
Sequence CreateSequence();
Sequence CreateSequence(World& world);

}  // namespace engine
