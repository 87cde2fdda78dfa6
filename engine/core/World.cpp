// The frame loop and everything it schedules. The order of a frame is written down in engine/README.md and
// Step() reads like that list.
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// Each World stores the value it finds here and puts it back when destroyed, so worlds created
// inside one another's lifetime unwind in reverse order. It is null until the first World is
// constructed.
World* g_current = nullptr;
// A timed wait ends in the first frame whose clock is within this much of its end, so that 3 × (1/30 s) ends a
// 0.1 s wait despite float rounding.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// KeyLess is a free function, so it reads the two sort keys of a component through here instead of
// touching the fields itself.
struct ComponentAccess {
    static uint64_t Seq(const Component* c) { return c->seq_; }
    static int Order(const Component* c) { return c->order_; }
};

namespace {
// Lower order_ comes first and ties go to the component attached earlier: order -10 with seq 9
// runs before order 0 with seq 3. Start batches, live_ and the end of a batch all sort by this
// rule. MergePending depends on live_ already being in this order, so the keys of a listed
// component must not change between merges.
bool KeyLess(const Component* a, const Component* b) {
    int oa = ComponentAccess::Order(a), ob = ComponentAccess::Order(b);
    if (oa != ob) return oa < ob;
    return ComponentAccess::Seq(a) < ComponentAccess::Seq(b);
}
}  // namespace

std::vector<SceneObject*> Scene::GetRootObjects() const { return world_->RootsOf(this); }

// Freed objects stay in objects_ until a caller compacts it, hence the freed_ test. An object that
// is merely marked for destruction still counts as a root until the sweep. The result is in
// creation order and costs a walk over every object in the world.
std::vector<SceneObject*> World::RootsOf(const Scene* scene) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->scene_ == scene && !o->freed_ && !o->transform_.parent_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- construction

World::World() {
    // The earlier world has to be remembered before the next line overwrites it; the destructor
    // hands it back.
    previousCurrent_ = g_current;
    g_current = this;
    // These two scenes are skipped when LoadSceneNow unloads the old ones. "Untitled" exists so
    // that objects created before any load have an active scene to belong to.
    persistentScene_ = NewScene("DontDestroyOnLoad");
    dormantScene_ = NewScene("__templates");
    dormantScene_->dormant_ = true;
    activeScene_ = NewScene("Untitled");
}

World::~World() {
    // Every object gets its OnDisable/OnDestroy, then systems go (they may be told about each object).
    std::vector<SceneObject*> roots;
    // The roots are gathered first because DestroyNow runs callbacks, and those may add to
    // objects_ while this loop would still be walking it. Roots are enough, since DestroyNow takes
    // the whole subtree.
    for (auto& o : objects_)
        if (!o->freed_ && !o->transform_.parent_) roots.push_back(o.get());
    // Nothing will flush again: dropping these lists first keeps teardown linear in the number of objects.
    pending_.clear();
    startQueue_.clear();
    for (SceneObject* r : roots) DestroyNow(r);
    // A coroutine handle does not free its frame when it goes away, so what is left is destroyed
    // by hand. Routines stopped earlier have had their handle set to null and are skipped, which
    // prevents a second destroy.
    for (auto& t : tasks_)
        if (t.routine) t.routine.destroy();
    for (auto& t : newTasks_)
        if (t.routine) t.routine.destroy();
    tasks_.clear();
    newTasks_.clear();
    objects_.clear();
    systems_.clear();
    // Another World may have become current since this one was made; then that one stays in place.
    if (g_current == this) g_current = previousCurrent_;
}

// Needs a living World, as it dereferences the pointer unchecked. Use CurrentOrNull where there
// may be none.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// The world owns the scene through a unique_ptr, so the returned pointer survives growth of
// scenes_ and ends when LoadSceneNow drops the scene. The scene counts as loaded at once, even
// while empty, so the next load will unload it.
Scene* World::NewScene(const std::string& name) {
    auto s = std::make_unique<Scene>();
    s->world_ = this;
    s->name_ = name;
    s->handle_ = nextSceneHandle_++;
    s->loaded_ = true;
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

// ---------------------------------------------------------------- frame

void World::Step(float realDt) {
    // A clock that runs backwards counts as a frame of zero length, so none of the times below can
    // go back because of it.
    if (realDt < 0) realDt = 0;
    // The cap keeps one long hitch from turning into a burst of simulation. With a cap of 0.1 s
    // and a time scale of 0.5, a 2 s frame gives unscaledDeltaTime 0.1 and deltaTime 0.05, while
    // realtimeSinceStartup still gains the full 2 s.
    float capped = std::min(realDt, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = capped;
    time_.deltaTime = capped * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += capped;
    time_.realtimeSinceStartup += realDt;
    // Routine waits compare their stored frame number with this one, so it must go up before
    // RunTasks is reached.
    time_.frameCount += 1;

    // Components attached since the last frame get OnStart and enter the phase lists here, so the
    // physics steps below already include them. The second flush further down does the same for
    // those attached by the physics steps and PreUpdate.
    FlushStarts();

    // Physics steps from the accumulated scaled time (none while the time scale is 0).
    physicsAccumulator_ += time_.deltaTime;
    // What does not fill a whole step is carried over: with a step of 0.02 s and 0.05 s
    // accumulated, two steps run and 0.01 s waits for the next frame. The 1e-7 lets a step run
    // when rounding left the sum a hair short. The guard ends the loop after 1000 steps, even if
    // the step length is 0.
    const double fixed = time_.fixedDeltaTime;
    int guard = 0;
    while (physicsAccumulator_ + 1e-7 >= fixed && guard++ < 1000) {
        physicsAccumulator_ -= fixed;
        RunPhysicsStep(time_.fixedDeltaTime);
    }

    auto eachSystem = [this](void (WorldSystem::*hook)()) { RunSystems([hook](WorldSystem* s) { (s->*hook)(); }); };
    eachSystem(&WorldSystem::PreUpdate);
    FlushStarts();
    ForEachLive(Phase::Update, [](Component* c) { c->OnUpdate(); });

    // This pass runs the delayed calls and all waits except those for a physics step. It sits
    // between the two update phases, so routines see what OnUpdate did and OnLateUpdate sees what
    // the routines did.
    RunTasks(false);
    eachSystem(&WorldSystem::AfterRoutines);
    ForEachLive(Phase::LateUpdate, [](Component* c) { c->OnLateUpdate(); });
    eachSystem(&WorldSystem::PostLateUpdate);

    // Loading and destruction come last, so objects marked during the frame keep valid memory
    // through all its phases. Objects that a load has already freed are skipped by the sweep,
    // because their handles read as none.
    ProcessSceneLoads();
    Sweep();
}

// Runs whole frames, so it may go past the requested time: 0.11 s at 1/30 s is 3.3 frames and runs
// 4. Taking 1e-4 off before rounding up keeps 0.1 s at 3 frames when float division lands slightly
// above 3. Zero or negative seconds run no frame.
void World::Advance(float seconds, float dt) {
    if (dt <= 0) dt = 1.0f / 30.0f;
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    for (int i = 0; i < frames; ++i) Step(dt);
}

// Merging first lets components attached since the last flush hear about the change too. The test
// is on enableCalled_ and not runnable_, so a component can get OnFocus before its OnStart.
// Entries are read by index because a callback may null some of them.
void World::SendFocus(bool focused) {
    MergePending();
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->enableCalled_ && !c->destroying_) c->OnFocus(focused);
    }
}

namespace {
// Marks in livePos_ that a component is absent from a phase list, so that removal does not touch
// that list.
constexpr uint32_t kNotListed = UINT32_MAX;
// Must agree with MergePending, which fills list p from the bit 1u << p: PhysicsStep has to be bit
// 1, Update bit 2 and the remaining phase bit 4, or components would get the wrong callback.
int PhaseSlot(uint8_t phase) { return phase == Phase::PhysicsStep ? 0 : (phase == Phase::Update ? 1 : 2); }
}  // namespace

// The flag is tested when the walk reaches an entry, so a component disabled or destroyed by an
// earlier one in the same pass is skipped. MergePending rebuilds these lists, so nothing reached
// from f may call it; the walk could then skip or repeat components.
template <class F>
void World::ForEachLive(uint8_t phase, F&& f) {
    // The list never grows or moves during a pass (new components wait in pending_); removed entries are nulled,
    // so each entry is read afresh. Components sit in allocation order, so the hardware prefetcher keeps ahead
    // of the walk; prefetching by hand measured slower.
    const std::vector<Component*>& list = phaseLists_[static_cast<size_t>(PhaseSlot(phase))];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->runnable_) f(c);
    }
}

// Folds three conditions into one flag, so that the phase walk tests a single field. Code that
// changes one of them on a component that stays listed must call this again, or the component
// keeps running or stays silent.
void World::UpdateRunnable(Component* c) { c->runnable_ = c->started_ && c->enableCalled_ && !c->destroying_; }

// Nulls the entries instead of erasing them, which keeps the indices of all other components right
// and lets a running pass go on; MergePending closes the gaps later. The stored positions make
// this a direct access without a search. A second call finds index -1 and changes nothing.
void World::RemoveFromLive(Component* c) {
    const int idx = c->liveIndex_;
    if (idx >= 0 && static_cast<size_t>(idx) < live_.size() && live_[static_cast<size_t>(idx)] == c) {
        live_[static_cast<size_t>(idx)] = nullptr;
        const auto& pos = livePos_[static_cast<size_t>(idx)];
        for (size_t p = 0; p < phaseLists_.size(); ++p)
            if (pos[p] != kNotListed) phaseLists_[p][pos[p]] = nullptr;
    }
    c->liveIndex_ = -1;
    c->runnable_ = false;
}

// Works from a copy, because SortedSystems() may rebuild its vector while a hook is running.
void World::RunSystems(const std::function<void(WorldSystem*)>& hook) {
    // A hook may create a system; it joins this phase after the ones listed when the phase began.
    std::vector<WorldSystem*> done = SortedSystems();
    for (WorldSystem* s : done) hook(s);
    // Repeats until a round finds no newcomer. If the second of two systems creates a third, the
    // counts are 2 and 3, the third runs, and 3 against 3 ends the loop. The newcomer runs last in
    // this phase even when its SystemOrder() is lower; from the next phase on it has its sorted
    // place.
    while (SortedSystems().size() != done.size()) {
        std::vector<WorldSystem*> now = SortedSystems();
        for (WorldSystem* s : now)
            if (std::find(done.begin(), done.end(), s) == done.end()) {
                done.push_back(s);
                hook(s);
            }
    }
}

// A difference in count is what triggers a rebuild, so a system must keep its entry in systems_
// and its SystemOrder() once it is listed. Systems with equal order keep the sequence in which
// systems_ yields them.
const std::vector<WorldSystem*>& World::SortedSystems() {
    if (sortedSystems_.size() != systems_.size()) {
        sortedSystems_.clear();
        for (auto& [k, s] : systems_) sortedSystems_.push_back(s.get());
        std::stable_sort(sortedSystems_.begin(), sortedSystems_.end(),
                         [](WorldSystem* a, WorldSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
    }
    return sortedSystems_;
}

// Component hooks go first, then the systems, then routines waiting for a physics step, so those
// routines resume with the systems' work for this step done.
void World::RunPhysicsStep(float dt) {
    time_.inPhysicsStep = true;
    time_.fixedTime += dt;
    // Inside a step, deltaTime and time read the step's values, as step-driven code expects.
    const float frameDelta = time_.deltaTime;
    const double frameTime = time_.time;
    time_.deltaTime = dt;
    time_.time = time_.fixedTime;
    ForEachLive(Phase::PhysicsStep, [](Component* c) { c->OnPhysicsStep(); });
    RunSystems([dt](WorldSystem* s) { s->PhysicsStep(dt); });
    RunTasks(true);
    // The frame's own values return before Step goes on, otherwise OnUpdate would read the step
    // length as its delta.
    time_.deltaTime = frameDelta;
    time_.time = frameTime;
    time_.inPhysicsStep = false;
}

// OnStart may attach or enable further components, which land in startQueue_; the outer loop goes
// on until none are left, so they start in this same flush. Swapping the queue into a batch keeps
// such additions from disturbing the iteration.
void World::FlushStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), KeyLess);
        for (Component* c : batch) {
            // Cleared even when the component is then skipped: one that was disabled before its
            // start can be queued again by RefreshComponent when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroying_ || !c->enableCalled_) continue;
            // Set before the callback, so a component that disables and re-enables itself inside
            // OnStart is not queued for a second start.
            c->started_ = true;
            UpdateRunnable(c);
            c->OnStart();
        }
    }
    MergePending();
}

// Components gather in pending_ and are merged in one go, which keeps the phase lists fixed during
// a pass and costs one rebuild instead of one insertion per component. Both inputs of the merge
// are sorted by KeyLess, so the result is too.
void World::MergePending() {
    if (pending_.empty()) return;
    std::vector<Component*> add;
    add.swap(pending_);
    add.erase(std::remove_if(add.begin(), add.end(), [](Component* c) { return c->destroyed_; }), add.end());
    std::stable_sort(add.begin(), add.end(), KeyLess);
    // The nulls left by RemoveFromLive must go before the merge, because KeyLess dereferences its
    // arguments. Removing them keeps the order of the rest.
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    std::vector<Component*> merged;
    merged.reserve(live_.size() + add.size());
    std::merge(live_.begin(), live_.end(), add.begin(), add.end(), std::back_inserter(merged),
               [](const Component* a, const Component* b) { return KeyLess(a, b); });
    live_.swap(merged);
    livePos_.resize(live_.size());
    for (auto& list : phaseLists_) list.clear();
    for (size_t k = 0; k < live_.size(); ++k) {
        Component* c = live_[k];
        c->liveIndex_ = static_cast<int>(k);
        UpdateRunnable(c);
        // Records where the component sits in each list, for RemoveFromLive. With phases_ equal to
        // 5, bits 1 and 4 are set: it enters lists 0 and 2 and gets kNotListed for list 1.
        for (size_t p = 0; p < phaseLists_.size(); ++p) {
            const uint8_t bit = static_cast<uint8_t>(1u << p);
            if (c->phases_ & bit) {
                livePos_[k][p] = static_cast<uint32_t>(phaseLists_[p].size());
                phaseLists_[p].push_back(c);
            } else {
                livePos_[k][p] = kNotListed;
            }
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component* c) {
    // The order matters: the index sorts by seq_, so the number comes first. Indexing and queueing
    // precede the refresh because that may run OnCreate, which can already look the component up
    // or destroy it, and destruction has to find it in both places.
    c->seq_ = nextSeq_++;
    IndexComponent(c);
    pending_.push_back(c);
    RefreshComponent(c);
}

// Compares what the component should be with which callbacks it has had, and runs the missing
// ones, so calling it again without a change does nothing. OnCreate runs once, the first time the
// object is active, even if the component itself is disabled; OnEnable also needs enabled_. Each
// flag is set before its callback, so a nested refresh does not repeat it.
void World::RefreshComponent(Component* c) {
    SceneObject* o = c->object_;
    if (!o || c->destroyed_) return;
    const bool objActive = o->activeInHierarchy_;
    if (objActive && !c->created_ && !c->destroying_) {
        c->created_ = true;
        c->OnCreate();
        if (c->destroyed_ || !o->activeInHierarchy_) return;  // the callback changed things; its own refresh ran
    }
    // Computed afresh instead of from objActive, because OnCreate may have switched the component
    // or its object.
    const bool want = o->activeInHierarchy_ && c->enabled_ && c->created_ && !c->destroying_;
    if (want && !c->enableCalled_) {
        c->enableCalled_ = true;
        // startQueued_ keeps one entry per component: switched off and on twice before the next
        // flush, it still gets a single OnStart.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
        c->OnEnable();
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    UpdateRunnable(c);
    // Routines end when the object becomes inactive; disabling just the component leaves them
    // running. The flag spares a scan of all tasks for components that never started one.
    if (!o->activeInHierarchy_ && c->mayHaveRoutines_) StopRoutines(c);
}

// Appends each object before its children and does not clear the output first. SettleFlags relies
// on parents coming first, and DestroyNow walks the result backwards to free children before
// parents.
void World::CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) const {
    out.push_back(&obj);
    for (size_t i = 0; i < obj.transform_.children_.size(); ++i)
        CollectSubtree(obj.transform_.children_[i]->sceneObject(), out);
}

void World::PropagateActive(SceneObject& obj) {
    SettleFlags(obj);
    std::vector<SceneObject*> tree;
    CollectSubtree(obj, tree);
    // Callbacks run after every flag is right, so a callback sees a consistent tree.
    std::vector<Handle<Component>> comps;
    // Handles rather than pointers, since a callback may destroy components further down the list;
    // those then read as none and are skipped.
    for (SceneObject* o : tree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get()) RefreshComponent(c);
}

// While the depth is above zero, new objects are suspended and so inactive, which holds back their
// callbacks. Batches nest, and each call needs its EndBatch.
void World::BeginBatch() { ++batchDepth_; }

// Sets flags without running callbacks; the caller refreshes the components afterwards. Since
// parents come first in the tree, each object reads a parent flag that is already right. The
// parent of the root passed in must be settled beforehand.
void World::SettleFlags(SceneObject& root) {
    std::vector<SceneObject*> tree;
    CollectSubtree(root, tree);
    for (SceneObject* o : tree) {
        Transform* p = o->transform_.parent_;
        bool parentActive = p ? p->owner_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->suspended_ && !o->freed_ &&
                                o->scene_ != dormantScene_;
    }
}

// Just the outermost call does the work; inner ones lower the depth, and a call with no open batch
// returns at once.
void World::EndBatch() {
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    // The list is emptied before callbacks run, because they may open batches of their own and
    // fill it again.
    std::vector<Handle<SceneObject>> batch;
    for (SceneObject* o : batch_) {
        o->suspended_ = false;
        batch.emplace_back(o);
    }
    batch_.clear();
    // Settling from the topmost batch objects covers the rest. For a chain A, B, C created in one
    // batch, A alone qualifies, and its walk sets all three flags.
    std::unordered_set<const SceneObject*> inBatch;
    for (auto& h : batch)
        if (SceneObject* o = h.Get()) inBatch.insert(o);
    // Settle from each batch root down (a root's parent is outside the batch and already settled).
    for (auto& h : batch)
        if (SceneObject* o = h.Get()) {
            Transform* p = o->transform_.parent_;
            if (!p || !inBatch.count(p->owner_)) SettleFlags(*o);
        }
    // Sorting across the whole batch makes callbacks follow order_ and then attachment, whatever
    // object each component sits on.
    std::vector<Component*> all;
    for (auto& h : batch)
        if (SceneObject* o = h.Get())
            for (auto& c : o->components_) all.push_back(c.get());
    std::stable_sort(all.begin(), all.end(), KeyLess);
    std::vector<Handle<Component>> comps(all.begin(), all.end());
    for (auto& h : comps)
        if (Component* c = h.Get()) RefreshComponent(c);
}

// ---------------------------------------------------------------- the type index

bool World::IndexLess(const Component* a, const Component* b) {
    // Sorts by the age of the object, then of the component. If object 5 has components 6 and 20
    // and object 10 has component 11, the order is 6, 20, 11.
    const uint64_t oa = a->object_->seq_, ob = b->object_->seq_;
    return oa != ob ? oa < ob : a->seq_ < b->seq_;
}

void World::IndexComponent(Component* c) {
    // The bucket is chosen by the exact dynamic type, so c must be fully constructed. Buckets are
    // appended and stay even when they run empty, because bucketOf_ and the cached queries refer
    // to them by index.
    const std::type_index type(typeid(*c));
    auto [it, added] = bucketOf_.try_emplace(type, static_cast<uint32_t>(buckets_.size()));
    if (added) buckets_.emplace_back();
    buckets_[it->second].stamp = NextIndexStamp();
    auto& items = buckets_[it->second].items;
    // Almost always the newest: appended. A component added later to an older object goes to its object's place.
    if (items.empty() || IndexLess(items.back(), c)) items.push_back(c);
    else items.insert(std::upper_bound(items.begin(), items.end(), c, &World::IndexLess), c);
}

// The binary search compares through object_ and seq_ of the stored components, so this has to run
// while they are all still allocated and unchanged. The stamp moves on only if something was
// removed.
void World::UnindexComponent(Component* c) {
    auto it = bucketOf_.find(std::type_index(typeid(*c)));
    if (it == bucketOf_.end()) return;
    auto& items = buckets_[it->second].items;
    auto at = std::lower_bound(items.begin(), items.end(), c, &World::IndexLess);
    if (at != items.end() && *at == c) {
        items.erase(at);
        buckets_[it->second].stamp = NextIndexStamp();
    }
}

// The counter is shared by all worlds, so two changes never get the same stamp, even in different
// worlds, and 0 is not handed out. Relaxed order is enough because only uniqueness matters.
uint64_t World::NextIndexStamp() {
    static std::atomic<uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Remembers for each queried type which buckets hold it or a type derived from it, as decided by
// isA. One member speaks for its bucket since all share the same dynamic type. The cache is
// written although the method is const, so calls must not overlap between threads, and isA has to
// mean the same on every call for a type.
const std::vector<uint32_t>& World::MatchingBuckets(std::type_index type, bool (*isA)(const Component*)) const {
    TypeQuery& q = queries_[type];
    for (; q.seen < buckets_.size(); ++q.seen) q.unknown.push_back(q.seen);
    // A bucket is tested once, on its first member; an empty one waits until it has one.
    for (size_t i = 0; i < q.unknown.size();) {
        const auto& items = buckets_[q.unknown[i]].items;
        if (items.empty()) {
            ++i;
            continue;
        }
        if (isA(items.front())) q.matches.push_back(q.unknown[i]);
        // The last entry fills the gap, so i stays put to test it next. With 0, 1, 2, 3 waiting,
        // settling 1 leaves 0, 3, 2.
        q.unknown[i] = q.unknown.back();
        q.unknown.pop_back();
    }
    return q.matches;
}

// Templates and dying objects stay hidden even when inactive ones are asked for. enabled_ is not
// consulted, so a disabled component on an active object can be found.
bool World::Findable(const Component* c, bool includeInactive) const {
    const SceneObject* o = c->object_;
    if (o->scene_ == dormantScene_ || o->destroying_ || o->freed_) return false;
    return includeInactive || o->activeInHierarchy_;
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    auto* o = new SceneObject(*this, std::move(name));
    o->seq_ = nextSeq_++;
    objects_.emplace_back(o);
    o->scene_ = parent ? parent->owner_->scene_ : activeScene_;
    // Suspension keeps activeInHierarchy_ false below, so components attached to the object get no
    // callbacks until EndBatch lifts it.
    if (batchDepth_ > 0) {
        o->suspended_ = true;
        batch_.push_back(o);
    }
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    }
    bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
    o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->suspended_ && o->scene_ != dormantScene_;
    return o;
}

// Works in three stages inside one batch: copy the tree, redirect references, then let EndBatch
// run the callbacks. OnCreate therefore sees a complete copy whose references are already its own.
// A freed original gives null.
SceneObject* World::Spawn(SceneObject& original, Transform* parent) {
    if (original.freed_) return nullptr;
    BeginBatch();
    RemapTable remap;
    std::vector<std::pair<Component*, Component*>> compPairs;
    std::function<SceneObject*(SceneObject&, Transform*)> copy = [&](SceneObject& src, Transform* under) {
        SceneObject* dst = CreateObject(src.name_, under);
        if (!under) dst->scene_ = activeScene_;
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.localPosition_ = src.transform_.localPosition_;
        dst->transform_.localRotation_ = src.transform_.localRotation_;
        dst->transform_.localScale_ = src.transform_.localScale_;
        remap.map[&src] = dst;
        for (auto& c : src.components_) {
            if (c->destroying_) continue;
            if (!c->cloneFn_) {
                Log::Error("Spawn: a component on '" + src.name_ + "' cannot be copied; the copy lacks it");
                continue;
            }
            Component* cc = c->cloneFn_(*c);
            // These two are set by hand before attaching: cloneFn_ lets the copy be spawned in
            // turn, and phases_ decides which lists MergePending puts it in.
            cc->cloneFn_ = c->cloneFn_;
            cc->phases_ = c->phases_;
            if (c->invokes_) cc->invokes_ = std::make_unique<std::vector<Component::InvokeEntry>>(*c->invokes_);
            dst->AttachComponent(cc);
            remap.map[c.get()] = cc;
            compPairs.emplace_back(c.get(), cc);
        }
        for (Transform* ch : src.transform_.children_) copy(ch->sceneObject(), &dst->transform_);
        return dst;
    };
    SceneObject* root = copy(original, parent);
    root->name_ = original.name_ + "(Clone)";
    // Runs after the whole tree is copied, as a field may point at an object copied later. A
    // reference to a child of the original moves to the copied child, while one to an object
    // outside the tree stays as it is. A component whose exact type is not registered is left as
    // its cloneFn_ made it.
    auto& reg = TypeRegistry::Get();
    for (auto& [src, dst] : compPairs) {
        if (const ComponentTypeInfo* info = reg.Find(std::type_index(typeid(*dst))))
            for (const auto& f : info->fields)
                if (f.remap) f.remap(*dst, remap);
    }
    EndBatch();
    return root;
}

SceneObject* World::Spawn(SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Place the copy before its callbacks run, so OnCreate sees the final pose.
    BeginBatch();
    // The batch ended inside this call only lowers the depth by one, so the pose can still be set
    // before any callback of the copy.
    SceneObject* o = Spawn(original, parent);
    if (o) o->transform_.SetPositionAndRotation(position, rotation);
    EndBatch();
    return o;
}

// Marks the tree now and leaves callbacks and freeing to Sweep; clearing runnable_ stops its phase
// callbacks at once. With a delay nothing is marked yet: 0.5 s asked at time 2.0 is due at 2.5 in
// scaled time, and the object lives normally until then. The stored handle copes with it being
// destroyed sooner.
void World::Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->freed_) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(Handle<Object>(obj), time_.time + delay);
        return;
    }
    if (obj->destroying_) return;
    std::vector<SceneObject*> tree;
    CollectSubtree(*obj, tree);
    for (SceneObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            UpdateRunnable(c.get());
        }
    }
    destroyQueue_.emplace_back(obj);
}

// Follows the same steps for one component; its object and siblings carry on.
void World::Destroy(Component* c, float delay) {
    if (!c || c->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(Handle<Object>(c), time_.time + delay);
        return;
    }
    if (c->destroying_) return;
    c->destroying_ = true;
    UpdateRunnable(c);
    componentDestroyQueue_.emplace_back(c);
}

// Callbacks run and the memory is released before this returns, so neither obj nor pointers into
// its tree may be used afterwards. It also compacts objects_, so it must not be called from a loop
// over that vector.
void World::DestroyImmediate(SceneObject* obj) {
    if (!obj || obj->freed_) return;
    DestroyNow(obj);
    // An open batch must not activate what no longer exists.
    batch_.erase(std::remove_if(batch_.begin(), batch_.end(), [](SceneObject* o) { return o->freed_; }), batch_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->freed_; }),
                   objects_.end());
}

// All OnDisable calls come first, then all OnDestroy calls, and nothing is freed until both are
// through, so the components of a dying tree can still reach each other. The objects stay in
// objects_ as freed until the caller compacts it.
void World::DestroyNow(SceneObject* obj) {
    if (obj->freed_) return;
    std::vector<SceneObject*> tree;
    CollectSubtree(*obj, tree);
    std::vector<Component*> comps;
    for (SceneObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            comps.push_back(c.get());
        }
    }
    for (Component* c : comps)
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    // A component whose object was never active has had no OnCreate, so it gets no OnDestroy
    // either.
    for (Component* c : comps)
        if (c->created_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    // Callbacks may have added children to the dying tree: collect again so nothing is left dangling.
    tree.clear();
    CollectSubtree(*obj, tree);
    if (Transform* p = obj->transform_.parent_) {
        auto& ch = p->children_;
        ch.erase(std::find(ch.begin(), ch.end(), &obj->transform_));
        obj->transform_.parent_ = nullptr;
    }
    // Both queues hold raw pointers, so dying components must leave them before they are deleted.
    // One set for the whole tree allows a single pass over each queue.
    if (!pending_.empty() || !startQueue_.empty()) {
        std::unordered_set<const Component*> dying;
        for (SceneObject* o : tree)
            for (auto& c : o->components_) dying.insert(c.get());
        auto gone = [&](Component* c) { return dying.count(c) > 0; };
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
    }
    // Children go before parents, and systems are told while the object still has its components.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& [k, s] : systems_) s->OnObjectDestroyed(*o);
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            RemoveFromLive(c.get());
            StopRoutines(c.get());
            CancelInvokes(c.get(), nullptr);
        }
        // A separate loop before the clear, because the index compares stored components and would
        // otherwise read deleted ones.
        for (auto& c : o->components_) UnindexComponent(c.get());
        o->components_.clear();
        o->transform_.children_.clear();
        o->freed_ = true;
        o->activeInHierarchy_ = false;
        // The path keeps its entry with a null root, which LoadTemplate takes as a cue to build
        // the template again.
        for (auto& [path, root] : templateCache_)
            if (root == o) root = nullptr;
    }
    // The SceneObjects themselves are released by the caller's compaction of objects_; until then their slots
    // must read as none, so unregister now by destroying the identity.
    for (SceneObject* o : tree) detail::ObjectTable::Unregister(o->slot(), o->generation());
}

void World::Sweep() {
    // Delayed destroys that came due.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        // The object is fetched before the erase, which invalidates h and due. Destroy then only
        // queues it, and the loops below finish it in this same sweep. If the target is already
        // gone, both casts give null and nothing happens.
        auto& [h, due] = delayedDestroys_[i];
        if (time_.time + kTimeEpsilon >= due) {
            Object* o = h.Get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            if (auto* so = dynamic_cast<SceneObject*>(o)) Destroy(so);
            else if (auto* c = dynamic_cast<Component*>(o)) Destroy(c);
        } else {
            ++i;
        }
    }
    bool freedAny = false;
    // Read by index because callbacks may destroy more components, which are appended and handled
    // in this pass. One destroyed from a callback of the object loop further down waits for the
    // next sweep, as this queue has then been dealt with.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        if (!c || c->destroyed_) continue;
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        c->destroyed_ = true;
        if (c->created_) c->OnDestroy();
        StopRoutines(c);
        CancelInvokes(c, nullptr);
        RemoveFromLive(c);
        pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
        startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
        UnindexComponent(c);
        auto& list = c->object_->components_;
        // The owning unique_ptr goes last: erasing it deletes c.
        list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (SceneObject* o = destroyQueue_[i].Get(); o && !o->freed_) {
            DestroyNow(o);
            freedAny = true;
        }
    }
    destroyQueue_.clear();
    if (freedAny)
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->freed_; }),
                       objects_.end());
    // Stopped or finished tasks are just flagged until here, so that stopping one never shifts
    // tasks_ under a running pass.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.dead; }), tasks_.end());
}

// Moves the whole tree, since unloading a scene destroys from its roots down and a child cannot
// outlast its root.
void World::KeepAcrossLoads(SceneObject* obj) {
    if (!obj) return;
    SceneObject* root = &obj->transform_.root()->sceneObject();
    MoveToScene(*root, persistentScene_);
}

// Changes the scene label and nothing else: parents stay, and active flags are not recomputed, so
// a move into or out of the template scene does not by itself switch objects off or on.
void World::MoveToScene(SceneObject& obj, Scene* scene) {
    std::vector<SceneObject*> tree;
    CollectSubtree(obj, tree);
    for (SceneObject* o : tree) o->scene_ = scene;
}

// Returns the oldest match by exact name, so "Enemy" does not find "Enemy(Clone)". Each call scans
// the object list.
SceneObject* World::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->scene_ == dormantScene_ || o->destroying_ || o->freed_) continue;
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (o->name_ == name) return o.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- delayed calls and routines

bool World::Alive(const Task& t) const {
    // The owner pointer is read only after the lookup confirms its slot and generation. A slot
    // taken over by a newer object has another generation, so the task does not mistake that
    // object for its owner.
    if (t.dead) return false;
    Object* o = detail::ObjectTable::Lookup(t.ownerSlot, t.ownerGen);
    return o && !t.owner->destroying_;
}

// A negative period means a single call, zero or more means repeating. The name is checked here
// but looked up again at each firing. Calls scheduled during a task pass go to newTasks_, so they
// fire in a later pass at the earliest, even with delay 0.
void World::ScheduleInvoke(Component* c, const std::string& name, float delay, float period) {
    if (!c->FindInvoke(name)) {
        Log::Error("Invoke: '" + name + "' is not a registered call of a component on '" + c->name() + "'");
        return;
    }
    Task t;
    t.seq = nextSeq_++;
    t.owner = c;
    t.ownerSlot = c->slot();
    t.ownerGen = c->generation();
    t.name = name;
    t.due = time_.time + std::max(0.0f, delay);
    t.period = period;
    (runningTasks_ ? newTasks_ : tasks_).push_back(std::move(t));
}

// A null name cancels every delayed call of the component. Tasks are flagged and not erased,
// because this may run from inside the pass that walks them.
void World::CancelInvokes(Component* c, const std::string* name) {
    auto cancel = [&](std::vector<Task>& list) {
        for (auto& t : list)
            if (!t.isRoutine && t.owner == c && !t.dead && (!name || t.name == *name)) t.dead = true;
    };
    cancel(tasks_);
    cancel(newTasks_);
}

bool World::HasInvoke(const Component* c, const std::string* name) const {
    auto has = [&](const std::vector<Task>& list) {
        for (auto& t : list)
            if (!t.isRoutine && t.owner == c && !t.dead && (!name || t.name == *name)) return true;
        return false;
    };
    return has(tasks_) || has(newTasks_);
}

// Turns the relative wait the routine has just asked for into an absolute end time, so it must
// follow each resume. Armed in frame 10, due is 10, and RunTasks asks for due below frameCount, so
// frame 11 is the first to qualify. Waits for a physics step ignore due.
void World::ArmWait(Task& t) {
    auto& p = t.routine.promise();
    if (p.wait.kind == WaitKind::Seconds) p.wait.until = time_.time + std::max(0.0f, p.pendingSeconds);
    if (p.wait.kind == WaitKind::SecondsRealtime)
        p.wait.until = time_.realtimeSinceStartup + std::max(0.0f, p.pendingSeconds);
    t.due = time_.frameCount;  // resumes no earlier than the next frame's routine phase
}

// The routine runs up to its first wait inside this call. One that finishes there never becomes a
// task, and the caller gets an empty id, as for an invalid routine or an inactive owner.
RoutineId World::StartRoutine(Component* c, Routine routine) {
    if (!routine.valid()) return {};
    if (!c->object_ || !c->object_->activeInHierarchy_ || c->destroying_) {
        Log::Warning("StartRoutine: '" + c->name() + "' is inactive; the routine does not start");
        return {};
    }
    // From here the world owns the coroutine frame, so each path has to destroy it or store it in
    // a task.
    Routine::Handle h = routine.release();
    h.resume();
    if (h.done()) {
        h.destroy();
        return {};
    }
    Task t;
    t.seq = nextSeq_++;
    t.owner = c;
    t.ownerSlot = c->slot();
    t.ownerGen = c->generation();
    t.isRoutine = true;
    t.routine = h;
    t.id = RoutineId{nextRoutineId_++};
    ArmWait(t);
    c->mayHaveRoutines_ = true;
    RoutineId id = t.id;
    (runningTasks_ ? newTasks_ : tasks_).push_back(std::move(t));
    return id;
}

// Has an effect only for the component that started the routine; an id of another owner is
// ignored.
void World::StopRoutine(Component* c, RoutineId id) {
    for (auto* list : {&tasks_, &newTasks_})
        for (auto& t : *list)
            if (t.isRoutine && !t.dead && t.id == id && t.owner == c) {
                t.dead = true;
                // Never destroy a frame that is running (a routine stopping itself); the pass drops it after.
                if (!runningTasks_ && t.routine) {
                    t.routine.destroy();
                    t.routine = nullptr;
                }
            }
}

// The flag may still be set after all routines have finished, which costs one needless scan. It
// must not be clear while one is waiting, or that routine would be left running.
void World::StopRoutines(Component* c) {
    if (!c->mayHaveRoutines_) return;
    for (auto* list : {&tasks_, &newTasks_})
        for (auto& t : *list)
            if (t.isRoutine && !t.dead && t.owner == c) {
                t.dead = true;
                if (!runningTasks_ && t.routine) {
                    t.routine.destroy();
                    t.routine = nullptr;
                }
            }
    c->mayHaveRoutines_ = false;
}

// Finished and stopped routines read as not running, and so does one whose owner is marked for
// destruction.
bool World::IsRoutineRunning(RoutineId id) const {
    if (!id) return false;
    for (auto* list : {&tasks_, &newTasks_})
        for (auto& t : *list)
            if (t.isRoutine && t.id == id) return !t.dead && Alive(t);
    return false;
}

bool World::ResumeRoutine(Task& t) {
    t.routine.resume();
    if (t.routine.done()) return false;
    ArmWait(t);
    return true;
}

void World::RunTasks(bool physicsStepOnly) {
    // A nested call leaves the clean-up at the end to the outermost pass, since frames further up
    // may still be running.
    const bool outer = !runningTasks_;
    runningTasks_ = true;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task* t = &tasks_[i];
        if (t->dead) continue;
        if (!Alive(*t)) {
            t->dead = true;
            continue;
        }
        if (t->isRoutine) {
            auto& w = t->routine.promise().wait;
            bool ready = false;
            // A physics pass resumes every routine waiting for a step, so with two steps in one
            // frame such a routine can advance twice.
            if (physicsStepOnly) {
                ready = w.kind == WaitKind::PhysicsStep;
            } else if (t->due < time_.frameCount) {
                switch (w.kind) {
                    case WaitKind::NextFrame:
                    case WaitKind::None: ready = true; break;
                    case WaitKind::Seconds: ready = time_.time + kTimeEpsilon >= w.until; break;
                    case WaitKind::SecondsRealtime: ready = time_.realtimeSinceStartup + kTimeEpsilon >= w.until; break;
                    case WaitKind::Until: ready = !w.predicate || w.predicate(); break;
                    case WaitKind::PhysicsStep: ready = false; break;
                }
            }
            if (!ready) continue;
            // The handle is copied because the routine may stop itself while running. That only
            // flags the task during a pass, and the frame is destroyed here once it is suspended
            // or done.
            Routine::Handle h = t->routine;
            h.resume();
            t = &tasks_[i];  // tasks_ does not grow while running (new ones go to newTasks_), but stay safe
            if (h.done() || t->dead) {
                t->dead = true;
                h.destroy();
                t->routine = nullptr;
            } else {
                ArmWait(*t);
            }
        } else {
            if (physicsStepOnly) continue;
            if (time_.time + kTimeEpsilon < t->due) continue;
            Component* owner = t->owner;
            const auto* entry = owner->FindInvoke(t->name);
            // The task is updated before the call, so the callback can cancel its own repetition
            // or schedule itself anew. The next time counts from the planned one: due 1.0 with
            // period 0.5 gives 1.5 even if the frame came at 1.02. A late task fires once per pass
            // until it has caught up.
            if (t->period >= 0) {
                t->due += std::max(t->period, 1e-4f);
            } else {
                t->dead = true;
            }
            if (entry) {
                auto fn = entry->fn;  // the call may register or replace entries
                fn(owner);
            }
        }
    }
    if (outer) {
        runningTasks_ = false;
        // Frames of routines stopped during the pass are released now that nothing runs.
        for (auto& t : tasks_)
            if (t.dead && t.routine) {
                t.routine.destroy();
                t.routine = nullptr;
            }
        // Tasks started during the pass join only now. That keeps tasks_ from reallocating under
        // the loop and stops a call that reschedules itself from running without end in one pass.
        for (auto& t : newTasks_) tasks_.push_back(std::move(t));
        newTasks_.clear();
        std::stable_sort(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return a.seq < b.seq; });
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

// Only queues the request, which is carried out near the end of a Step, so the caller and its
// scene stay valid until then.
void World::LoadScene(const std::string& name) { loadRequests_.push_back({name, nullptr, 0}); }

// The count of 1 holds the request back for one frame, so the caller can see the operation in
// progress before the scene changes.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    loadRequests_.push_back({name, op, 1});
    return op;
}

int World::SubscribeSceneLoaded(std::function<void(Scene&)> fn) {
    int token = nextSubToken_++;
    sceneLoadedSubs_.emplace_back(token, std::move(fn));
    return token;
}
void World::UnsubscribeSceneLoaded(int token) {
    // The entry is emptied and dropped after a later load. Subscribers are called from a copy, so
    // one removed during that round may still get its call.
    for (auto& [t, fn] : sceneLoadedSubs_)
        if (t == token) fn = nullptr;
}

// Leaves the freed objects in objects_ and the scene in scenes_; the caller compacts both.
void World::UnloadScene(Scene* s) {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (o->scene_ == s && !o->freed_ && !o->transform_.parent_) roots.push_back(o.get());
    for (SceneObject* r : roots) DestroyNow(r);
    s->loaded_ = false;
}

// A builder registered under the name wins over the fallback. Errors are returned, and
// LoadSceneNow logs them.
LoadResult World::BuildScene(const std::string& name, Scene* scene) {
    auto it = sceneBuilders_.find(name);
    SceneBuilder* b = it != sceneBuilders_.end() ? &it->second : (sceneFallback_ ? &sceneFallback_ : nullptr);
    if (!b) return {false, "scene '" + name + "' is not registered and no content loader is installed"};
    return (*b)(*this, *scene);
}

LoadResult World::LoadSceneNow(const std::string& name) {
    // Old scenes go first (their OnDestroy may still reach the managers they knew), then the new one is built.
    std::vector<Scene*> old;
    for (auto& s : scenes_)
        if (s.get() != persistentScene_ && s.get() != dormantScene_ && s->loaded_) old.push_back(s.get());
    for (Scene* s : old) UnloadScene(s);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->freed_; }),
                   objects_.end());
    // Deletes the old Scene objects, so pointers to them end here. The persistent and template
    // scenes are still marked loaded and stay.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return !s->loaded_; }),
                  scenes_.end());
    Scene* scene = NewScene(name);
    activeScene_ = scene;
    // The batch holds back all callbacks until the scene is complete, so OnCreate can find objects
    // that were built later.
    BeginBatch();
    LoadResult r = BuildScene(name, scene);
    if (!r.ok) {
        // Nothing half-built stays: drop what the builder made before it failed.
        batch_.clear();
        batchDepth_ = 0;
        UnloadScene(scene);
        // The empty scene stays active, so the world still has somewhere to put new objects, and
        // the next load removes it like any other.
        scene->loaded_ = true;
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->freed_; }),
                       objects_.end());
        Log::Error("LoadScene: " + r.error);
        return r;
    }
    EndBatch();
    // A copy, because a subscriber may add or remove subscriptions. The calls come after OnCreate
    // and OnEnable of the new scene's active components, but ahead of their OnStart, which waits
    // for the next flush.
    auto subs = sceneLoadedSubs_;
    for (auto& [token, fn] : subs)
        if (fn) fn(*scene);
    sceneLoadedSubs_.erase(std::remove_if(sceneLoadedSubs_.begin(), sceneLoadedSubs_.end(),
                                          [](auto& p) { return !p.second; }),
                           sceneLoadedSubs_.end());
    return r;
}

void World::ProcessSceneLoads() {
    if (loadRequests_.empty()) return;
    std::vector<LoadRequest> due;
    std::vector<LoadRequest> keep;
    for (auto& r : loadRequests_) {
        // An async request spends its first frame here, going from 1 to 0 with progress at 0.9. It
        // becomes due in the following frame, or later if allowSceneActivation is still false.
        if (r.op && (r.framesLeft > 0 || !r.op->allowSceneActivation)) {
            if (r.framesLeft > 0) r.framesLeft--;
            r.op->progress = 0.9f;
            keep.push_back(r);
        } else {
            due.push_back(r);
        }
    }
    // Stored before any loading, so a request made by a callback during a load is added to this
    // list and handled next frame.
    loadRequests_ = keep;
    for (auto& r : due) {
        LoadSceneNow(r.name);
        if (r.op) {
            r.op->progress = 1;
            r.op->isDone = true;
        }
    }
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Does not touch the cache: a template already built for this path is still returned until it
    // is destroyed.
    templateBuilders_[path] = std::move(builder);
}

// With a fallback installed this is true for any path, so LoadTemplate can still return null
// afterwards.
bool World::HasTemplate(const std::string& path) const {
    return templateBuilders_.count(path) > 0 || templateCache_.count(path) > 0 ||
           static_cast<bool>(templateFallback_);
}

// Builds a template on first use and returns the same root from then on. A cached null means the
// root was destroyed, and it is built again.
SceneObject* World::LoadTemplate(const std::string& path) {
    auto cached = templateCache_.find(path);
    if (cached != templateCache_.end() && cached->second) return cached->second;
    auto it = templateBuilders_.find(path);
    TemplateBuilder* b = it != templateBuilders_.end() ? &it->second : (templateFallback_ ? &templateFallback_ : nullptr);
    if (!b) {
        Log::Error("LoadTemplate: nothing at resource path '" + path + "'");
        return nullptr;
    }
    // The object is named after the last part of the path: "enemies/orc" gives "orc", and a path
    // without a slash is used whole.
    std::string leaf = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    Scene* keepActive = activeScene_;
    SceneObject* root = CreateObject(leaf);
    // CreateObject placed the root in the active scene, so it is moved and switched off by hand.
    // Children take their parent's scene and are inactive too, which keeps callbacks from running
    // on templates.
    root->scene_ = dormantScene_;
    root->activeInHierarchy_ = false;
    activeScene_ = dormantScene_;  // objects the builder creates at the root land among the templates too
    LoadResult r = (*b)(*this, *root);
    // Restored before the result is checked, so a failed build does not leave the template scene
    // active.
    activeScene_ = keepActive;
    if (!r.ok) {
        Log::Error("LoadTemplate: " + r.error);
        DestroyImmediate(root);
        return nullptr;
    }
    // Stored only on success, so a failed path is tried again on the next call.
    templateCache_[path] = root;
    return root;
}

// ---------------------------------------------------------------- registry

TypeRegistry& TypeRegistry::Get() {
    // Created on first use and shared by all worlds, so types may be registered before any World
    // exists.
    static TypeRegistry r;
    return r;
}
ComponentTypeInfo& TypeRegistry::Add(ComponentTypeInfo info) {
    // The entry is overwritten in place, so pointers from earlier Find or Add calls stay valid and
    // show the new content. The old type key is removed first because the new entry may have
    // another type.
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        byType_.erase(it->second->type);
        *it->second = std::move(info);
        byType_[it->second->type] = it->second;
        return *it->second;
    }
    // Each entry has its own allocation, so the pointers in both maps hold when types_ grows.
    types_.push_back(std::make_unique<ComponentTypeInfo>(std::move(info)));
    ComponentTypeInfo* p = types_.back().get();
    byName_[p->name] = p;
    byType_[p->type] = p;
    return *p;
}
const ComponentTypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
// Matches the exact type; a class derived from a registered one is not found unless registered
// itself.
const ComponentTypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}
// Lists names in the order of first registration; a replaced entry keeps its place.
std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

}  // namespace engine
