// Tween and sequence playback: positioning on a timeline, loops, sequence passes, and the handle operations.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace detail {

namespace {

// Frame times are float sums; without slack a 1 s tween stepped at 1/30 s could need a 31st frame.
constexpr double kEndEpsilon = 1e-5;
// A sequence far shorter than a frame would otherwise run thousands of passes in one advance.
constexpr int64_t kMaxPassesPerAdvance = 1000;

// Restart plays each pass forward; Yoyo plays even passes forward and odd ones backward, counting
// from 0.
bool PassForward(const TweenNode& s) { return s.loopType == LoopType::Restart || s.pass % 2 == 0; }

// Places a tween at an absolute position, delay included, rather than stepping it. A cap of 0 or
// less means no loop limit. Returns false if the node is dead afterwards.
bool GotoTweener(TweenNode& n, double pos, int64_t cap) {
    if (pos < n.delay) {
        // Only a sequence playing backwards brings a started tween back before its delay.
        if (n.started) n.apply(0.0f);
        return !n.dead;
    }
    // The start value is captured once, when the delay is first passed, so changes made to the
    // property during the delay are respected.
    if (!n.started) {
        n.started = true;
        n.capture();
    }
    const double t = pos - n.delay;
    double loop = 0;
    double frac = 1;
    if (n.duration <= 0) {
        // With no duration the tween goes straight to the end of its last loop: two Yoyo loops
        // give loop 1, and frac flips from 1 to 0, the start value.
        loop = cap > 0 ? static_cast<double>(cap - 1) : 0;
    } else {
        loop = std::floor(t / n.duration);
        double local = t - loop * n.duration;
        // The exact end belongs to the last loop, not to the start of one more. With duration 2
        // and cap 3, t = 6 gives loop 3 and local 0, corrected to loop 2 and local 2; otherwise a
        // finished Restart tween would snap back to its start.
        if (cap > 0 && loop >= static_cast<double>(cap)) {
            loop = static_cast<double>(cap - 1);
            local = n.duration;
        }
        frac = std::clamp(local / n.duration, 0.0, 1.0);
    }
    // Mirrored before easing, so a backward loop retraces the same curve in reverse.
    if (n.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0) frac = 1.0 - frac;
    n.apply(EvaluateEase(n.ease, static_cast<float>(frac)));
    return !n.dead;
}

// Brings one timeline item to timeline position `to`. False when the sequence died on the way.
bool Visit(TweenNode& s, TweenNode::Item& it, float to, bool forward, bool fire) {
    const float raw = to - it.start;
    if (!it.tween) {
        // A callback runs at most once per pass; BeginPass arms it again.
        if (!fire || it.fired) return true;
        if (forward ? raw >= 0 : raw <= 0) {
            it.fired = true;
            if (it.callback) it.callback();
        }
        return !s.dead;
    }
    TweenNode& c = *it.tween;
    // A tween still ahead of the playhead is not touched, so its start value is not captured too
    // early.
    if (raw < 0 && !c.started) return true;
    const double full = c.FullDuration();
    const double p = std::clamp(static_cast<double>(raw), 0.0, full);
    // A tween that has not moved is not applied again. Otherwise one that ended earlier would keep
    // writing its end value and calling onUpdate on each advance.
    if (p == c.lastPos) return true;
    // One lost target ends the whole sequence, without any completion callback.
    if (!c.TargetsAlive()) {
        MarkDead(s);
        return false;
    }
    GotoTweener(c, p, c.loops);
    c.lastPos = p;
    // User callbacks may kill the sequence, so its state is checked again after each step that can
    // run them.
    if (s.dead) return false;
    if (c.started && c.onUpdate) {
        c.onUpdate();
        if (s.dead) return false;
    }
    // Nested completion belongs to forward movement only; a backward Yoyo pass runs timeline
    // callbacks but not this.
    if (fire && forward && p >= full && !c.completedThisPass) {
        c.completedThisPass = true;
        if (c.onComplete) c.onComplete();
        if (s.dead) return false;
    }
    return true;
}

// Moves a sequence's playhead within the current pass. Items are visited in start order when moving forward
// and in reverse when moving back, so that of two tweens on one property the one later in time is applied last
// going forward and the earlier one going back.
bool MoveTimeline(TweenNode& s, float to, bool allowCallbacks) {
    const bool forward = to >= s.timeline;
    // Callbacks need movement in the direction of the pass, which keeps the rewind between Restart
    // passes silent.
    const bool fire = allowCallbacks && forward == PassForward(s);
    if (forward) {
        for (size_t i = 0; i < s.items.size(); ++i)
            if (!Visit(s, s.items[i], to, true, fire)) return false;
    } else {
        for (size_t i = s.items.size(); i-- > 0;)
            if (!Visit(s, s.items[i], to, false, fire)) return false;
    }
    s.timeline = to;
    return true;
}

// Clears the once-per-pass marks; without this, callbacks and nested completions would run in the
// first pass only.
void BeginPass(TweenNode& s) {
    for (auto& it : s.items) {
        it.fired = false;
        if (it.tween) it.tween->completedThisPass = false;
    }
}

bool GotoSequence(TweenNode& s, double pos, int64_t cap) {
    if (pos < s.delay) return true;
    if (!s.started) {
        s.started = true;
        // Sorting waits until the start because building may add items in any order. It is stable,
        // so items with equal start times keep the order they were added in.
        std::stable_sort(s.items.begin(), s.items.end(),
                         [](const TweenNode::Item& a, const TweenNode::Item& b) { return a.start < b.start; });
        s.pass = 0;
        s.timeline = 0;
        BeginPass(s);
    }
    const double t = pos - s.delay;
    int64_t loop = 0;
    double local = 0;
    if (s.length <= 0) {
        // A sequence without length still goes through its passes: with 3 loops the target is pass
        // 2, and the loop below runs passes 0 and 1 first. An endless one stays on pass 0.
        loop = cap > 0 ? cap - 1 : 0;
    } else {
        const double l = std::floor(t / s.length);
        loop = static_cast<int64_t>(l);
        local = t - l * s.length;
        if (cap > 0 && loop >= cap) {
            loop = cap - 1;
            local = s.length;
        }
    }
    // From pass 0 to loop 5000, this skips 4000 passes and plays the last 1000. Yoyo resumes on an
    // even, forward pass, which may add one more.
    if (loop - s.pass > kMaxPassesPerAdvance) {
        Log::Warning("Sequence: loop far shorter than a frame; skipping " +
                     std::to_string(loop - s.pass - kMaxPassesPerAdvance) + " passes");
        s.pass = loop - kMaxPassesPerAdvance;
        if (s.loopType == LoopType::Yoyo && s.pass % 2 != 0) --s.pass;
    }
    // Every pass crossed is played to its end so its callbacks are not lost. With length 1, going
    // from 0.9 to 2.3 finishes pass 0, plays all of pass 1, then moves to 0.3 in pass 2.
    while (s.pass < loop) {
        if (!MoveTimeline(s, PassForward(s) ? s.length : 0.0f, true)) return false;
        ++s.pass;
        // Restart puts started tweens back to their start before the next pass. Yoyo needs no
        // rewind, as it continues from the turning point.
        if (s.loopType == LoopType::Restart && !MoveTimeline(s, 0.0f, false)) return false;
        BeginPass(s);
    }
    // On a backward pass, time runs down from the end: length 4 and local 1 give position 3.
    const double to = PassForward(s) ? local : s.length - local;
    return MoveTimeline(s, static_cast<float>(to), true);
}

// Marked dead before the callback, so a Kill or Complete made from inside it finds an ended tween
// and does nothing.
void Finish(TweenNode& n) {
    MarkDead(n);
    if (n.onComplete) n.onComplete();
}

}  // namespace

// The delay counts once, not per loop: delay 0.5, loop length 2 and 3 loops give 6.5.
double TweenNode::FullDuration() const {
    if (loops < 0) return INFINITY;
    return static_cast<double>(delay) + static_cast<double>(LoopLength()) * loops;
}

// `bound` tells a node that never had a target from one whose target is gone. A sequence needs the
// targets of all its tweens.
bool TweenNode::TargetsAlive() const {
    if (bound && !target) return false;
    for (const auto& it : items)
        if (it.tween && !it.tween->TargetsAlive()) return false;
    return true;
}

bool TweenNode::HasTarget(const Object* obj) const {
    if (bound && obj && target.Get() == obj) return true;
    for (const auto& it : items)
        if (it.tween && it.tween->HasTarget(obj)) return true;
    return false;
}

// A nested tween ignores its own pause flag and follows its sequence.
bool TweenNode::Playing() const {
    if (dead || !TargetsAlive()) return false;
    if (nested) {
        auto p = parent.lock();
        return p && p->Playing();
    }
    return !paused;
}

// loopCap equals node.loops except when CompleteNode gives an endless node a finite end.
bool Goto(TweenNode& node, double pos, int64_t loopCap) {
    return node.kind == TweenNode::Kind::Sequence ? GotoSequence(node, pos, loopCap)
                                                  : GotoTweener(node, pos, loopCap);
}

// Sets flags only and runs no callback. Nested tweens are marked too, so handles to them also
// report inactive.
void MarkDead(TweenNode& node) {
    node.dead = true;
    for (auto& it : node.items)
        if (it.tween) MarkDead(*it.tween);
}

void CompleteNode(TweenNode& n) {
    if (n.dead) return;
    if (!n.TargetsAlive()) {
        MarkDead(n);
        return;
    }
    // Called from a callback while the node is being positioned. Jumping now would re-enter Goto,
    // so AdvanceNode picks the request up once the move is over.
    if (n.busy) {
        n.completeRequested = true;
        return;
    }
    int64_t cap = n.loops;
    double end = n.FullDuration();
    if (n.loops < 0) {
        const double len = n.LoopLength();
        const double t = std::max(0.0, n.elapsed - n.delay);
        // An endless node ends with its current loop: elapsed 4, delay 1 and length 2 give t = 3,
        // cap 2 and end 5. During the delay this is the end of the first loop.
        cap = (len > 0 ? static_cast<int64_t>(std::floor(t / len)) : 0) + 1;
        end = static_cast<double>(n.delay) + len * static_cast<double>(cap);
    }
    n.busy = true;
    const bool ok = Goto(n, end, cap);
    n.busy = false;
    // A node that died on the way ends without onComplete.
    if (!ok || n.dead) return;
    n.elapsed = end;
    Finish(n);
}

void AdvanceNode(TweenNode& n, float dt) {
    n.busy = true;
    n.elapsed += dt;
    const double full = n.FullDuration();
    const bool finished = n.elapsed + kEndEpsilon >= full;
    // Snapped to the exact end, so the slack in the test never leaves the tween just short of it.
    if (finished) n.elapsed = full;
    const bool ok = Goto(n, n.elapsed, n.loops);
    // Still busy here, so a Complete made from onUpdate is deferred as well.
    if (ok && !n.dead && n.started && n.onUpdate) n.onUpdate();
    n.busy = false;
    if (n.dead) return;
    if (finished)
        Finish(n);
    else if (n.completeRequested)
        CompleteNode(n);
}

}  // namespace detail

// ---- handles

using detail::TweenNode;

namespace {

// A dead node may still be held, for example by its sequence's items, so a successful lock alone
// does not mean the tween is active.
std::shared_ptr<TweenNode> Live(const std::weak_ptr<TweenNode>& w) {
    auto n = w.lock();
    return n && !n->dead ? n : nullptr;
}

// Live and not owned by a sequence; a nested tween is controlled through its sequence.
std::shared_ptr<TweenNode> Controllable(const std::weak_ptr<TweenNode>& w, const char* op) {
    auto n = Live(w);
    if (n && n->nested) {
        Log::Warning(std::string("Tween.") + op + ": the tween is inside a sequence; control the sequence instead");
        return nullptr;
    }
    return n;
}

std::shared_ptr<TweenNode> Buildable(const std::weak_ptr<TweenNode>& w, const char* op) {
    auto s = Live(w);
    if (!s) {
        Log::Error(std::string("Sequence.") + op + ": the sequence has ended");
        return nullptr;
    }
    // Elapsed is checked too, because a sequence waiting out its delay has advanced without being
    // started.
    if (s->started || s->elapsed > 0) {
        Log::Error(std::string("Sequence.") + op + ": the sequence already started; build it in the frame it is created");
        return nullptr;
    }
    return s;
}

std::shared_ptr<TweenNode> Nestable(const TweenNode& s, const Tween& tween, const char* op) {
    auto c = Live(tween.node());
    std::string why;
    if (!c)
        why = "the tween has ended";
    else if (c->nested)
        why = "the tween is already in a sequence";
    else if (c->started || c->elapsed > 0)
        why = "the tween already started";
    else if (c->system != s.system)
        why = "the tween belongs to another world";
    if (!why.empty()) {
        Log::Error(std::string("Sequence.") + op + ": " + why);
        return nullptr;
    }
    // An endless tween would make the sequence's length infinite and leave no end to append at.
    if (c->loops < 0) {
        Log::Warning(std::string("Sequence.") + op + ": an endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    return c;
}

// The sequence holds the tween strongly, while the tween's parent link must be locked to be used,
// so the two do not keep each other alive. A shorter tween never shrinks the timeline: start 1 and
// duration 1.5 leave length 3 as it is.
void AddTween(const std::shared_ptr<TweenNode>& s, const std::shared_ptr<TweenNode>& c, float start) {
    c->nested = true;
    c->parent = s;
    c->paused = false;
    s->items.push_back({start, c, {}, false});
    s->length = std::max(s->length, start + static_cast<float>(c->FullDuration()));
    s->lastInsertStart = start;
}

float NonNegative(float v, const char* op) {
    // Written as v >= 0 so that NaN, which fails every comparison, also becomes 0.
    if (v >= 0) return v;
    Log::Warning(std::string(op) + ": negative or invalid time " + std::to_string(v) + ", using 0");
    return 0;
}

}  // namespace

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto n = Controllable(node_, "SetDelay")) {
        if (n->started || n->elapsed > 0)
            Log::Warning("Tween.SetDelay: the tween already started; delay unchanged");
        else
            n->delay = NonNegative(seconds, "Tween.SetDelay");
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (auto n = Controllable(node_, "SetLoops")) {
        // Any negative count is stored as -1, and 0 becomes 1.
        n->loops = count < 0 ? -1 : std::max(count, 1);
        n->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    if (auto n = Controllable(node_, "SetUpdate")) n->unscaled = unscaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
    // Allowed on nested tweens too, since Visit runs their callbacks.
    if (auto n = Live(node_)) n->onComplete = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
    if (auto n = Live(node_)) n->onUpdate = std::move(fn);
    return self();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
    if (auto n = Controllable(node_, "Pause")) n->paused = true;
    return self();
}

template <class Self>
Self& TweenControls<Self>::Play() {
    if (auto n = Controllable(node_, "Play")) n->paused = false;
    return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    // Without `complete` the node dies at once, even from inside its own callback; with it, a busy
    // node completes after the current move.
    auto n = Controllable(node_, "Kill");
    if (!n) return;
    if (complete)
        detail::CompleteNode(*n);
    else
        detail::MarkDead(*n);
}

template <class Self>
void TweenControls<Self>::Complete() {
    if (auto n = Controllable(node_, "Complete")) detail::CompleteNode(*n);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    auto n = Live(node_);
    // Inactive as soon as a target is gone, even before an advance has marked the node dead.
    return n && n->TargetsAlive();
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    auto n = Live(node_);
    return n && n->Playing();
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    // Locks without the dead check, so an ended tween still answers for as long as its node
    // exists.
    auto n = node_.lock();
    if (!n) return 0;
    if (!includeLoops) return n->LoopLength();
    return n->loops < 0 ? INFINITY : n->LoopLength() * static_cast<float>(n->loops);
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    auto n = node_.lock();
    return n ? static_cast<float>(n->elapsed) : 0.0f;
}

// The member templates are defined only in this .cpp, so each handle type needs its instantiation
// here.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    if (auto n = Live(node_)) n->ease = ease;
    return *this;
}

Ease Tween::ease() const {
    auto n = node_.lock();
    return n ? n->ease : Ease::OutQuad;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto s = Buildable(node_, "Append"))
        if (auto c = Nestable(*s, tween, "Append")) AddTween(s, c, s->length);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // Callbacks and intervals do not move lastInsertStart, so Join lines up with the last tween
    // even when they were added after it.
    if (auto s = Buildable(node_, "Join"))
        if (auto c = Nestable(*s, tween, "Join")) AddTween(s, c, s->lastInsertStart);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto s = Buildable(node_, "Insert"))
        if (auto c = Nestable(*s, tween, "Insert")) AddTween(s, c, NonNegative(atTime, "Sequence.Insert"));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no item, only length, so a trailing interval still counts towards the duration.
    if (auto s = Buildable(node_, "AppendInterval")) s->length += NonNegative(seconds, "Sequence.AppendInterval");
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = Buildable(node_, "PrependInterval")) {
        const float d = NonNegative(seconds, "Sequence.PrependInterval");
        // Items, length and lastInsertStart shift together, so a later Join still lines up: an
        // item at 1 in length 3, moved by 0.5, gives 1.5 and 3.5.
        for (auto& it : s->items) it.start += d;
        s->length += d;
        s->lastInsertStart += d;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The length stays the same, so a tween appended next shares this start time and is visited
    // after the callback.
    if (auto s = Buildable(node_, "AppendCallback")) s->items.push_back({s->length, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto s = Buildable(node_, "InsertCallback")) {
        const float at = NonNegative(atTime, "Sequence.InsertCallback");
        s->items.push_back({at, nullptr, std::move(fn), false});
        // Extends the timeline to the callback; beyond the end, the playhead would never reach it.
        s->length = std::max(s->length, at);
    }
    return *this;
}

Sequence& Sequence::SetTarget(Object* target) {
    if (auto s = Live(node_)) {
        s->target = target;
        // Passing null unbinds the sequence, leaving only its tweens' targets to keep it alive.
        s->bound = target != nullptr;
    }
    return *this;
}

Sequence CreateSequence(World& world) {
    auto node = std::make_shared<TweenNode>();
    node->kind = TweenNode::Kind::Sequence;
    // The returned handle holds only a weak reference, so it does not keep the node alive itself.
    world.GetSystem<TweenSystem>().Add(node);
    return Sequence(node);
}

Sequence CreateSequence() {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("CreateSequence: no world");
        // Building on this empty handle logs that the sequence has ended and adds nothing.
        return {};
    }
    return CreateSequence(*world);
}

}  // namespace engine
