// The world: every scene object, the frame loop, game time, delayed calls, routines, scenes and engine systems.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class World;

// A loaded scene: a name and the objects that belong to it (held by the world).
class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Objects without a parent, in creation order.
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class World;
    World* world_ = nullptr;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool dormant_ = false;  // templates live here: never created, updated or found
};

// Progress of an asynchronous scene load; it takes effect at the end of the frame after the request.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // While false the load waits at progress 0.9.
    bool allowSceneActivation = true;
};

// Frame phases where engine modules (physics, tweens, UI, navigation...) hook in. See engine/README.md.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Inside each physics step, after every OnPhysicsStep: move bodies, then deliver trigger events.
    virtual void PhysicsStep(float /*dt*/) {}
    // Before OnUpdate: input sampling and event routing.
    virtual void PreUpdate() {}
    // After routines and delayed calls: tweens.
    virtual void AfterRoutines() {}
    // After OnLateUpdate.
    virtual void PostLateUpdate() {}
    // A scene object is about to be freed (components already got OnDestroy).
    virtual void OnObjectDestroyed(SceneObject&) {}
    // Lower runs first within a phase.
    virtual int SystemOrder() const { return 0; }
};

// The outcome of building a scene or template; the message names file, field and expectation.
struct LoadResult {
    bool ok = true;
    std::string error;
};

// Builds a scene's objects; registered by name, or supplied by the content loader for files under content/.
using SceneBuilder = std::function<LoadResult(World&, Scene&)>;
// Builds a template (resource) under a root object in the dormant scene.
using TemplateBuilder = std::function<LoadResult(World&, SceneObject& root)>;

struct Time {
    float deltaTime = 0;          // scaled, capped at maximumDeltaTime before scaling
    float unscaledDeltaTime = 0;  // capped real dt
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;              // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;         // game time of the last physics step
    int frameCount = 0;
    bool inPhysicsStep = false;
};

class World {
    friend class Scene;

public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently constructed and still alive; game code's way to reach time, scenes and systems.
    static World& Current();
    static World* CurrentOrNull();

    // ---- frame
    // Runs one frame with a real elapsed time of realDt seconds (see engine/README.md for the order).
    void Step(float realDt);
    // Runs frames of fixed dt until `seconds` of real time have passed.
    void Advance(float seconds, float dt = 1.0f / 30.0f);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float timeScale() const { return time_.timeScale; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SendFocus(bool focused);

    // ---- objects
    // A new active object at the root of the active scene (or of `parent`'s scene, under it).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deep copy: the copy's root is named `original` + "(Clone)", references inside the copied tree are remapped
    // to the copy, references outside stay. Works for templates and for live objects.
    SceneObject* Spawn(SceneObject& original, Transform* parent = nullptr);
    SceneObject* Spawn(SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deferred to the end of the frame; harmless when repeated.
    void Destroy(SceneObject* obj, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    // At once; for tools and tests (never inside a lifecycle callback of the same object).
    void DestroyImmediate(SceneObject* obj);
    // Moves a root object (or the root of the given object) into the scene that survives scene loads.
    void KeepAcrossLoads(SceneObject* obj);

    // Searches every loaded scene (not templates): active objects only unless includeInactive.
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // Changes whenever a T is attached to or removed from any object of this world (templates included), and
    // never takes a value it had before, in this world or another: a caller that keeps FindAll<T>(true) between
    // frames searches again only when this moved. Activation and destroy marks do not move it, so such a caller
    // skips inactive objects and those being destroyed itself. 0 while the world has never held a T.
    template <class T>
    uint64_t IndexStamp() const;
    size_t objectCount() const { return objects_.size(); }

    // Objects created between BeginBatch and EndBatch get no callbacks until EndBatch, which then runs OnCreate and
    // OnEnable for the whole batch in execution order. Scene builds and Spawn use this so fields are set before
    // any callback runs. Batches nest; only the outermost EndBatch activates.
    void BeginBatch();
    void EndBatch();

    // ---- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Used for names with no registered builder (the content loader installs one).
    void SetSceneFallback(SceneBuilder builder) { sceneFallback_ = std::move(builder); }
    // Replaces every loaded scene but the survivors' at the end of this frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // At once (tests and start-up); returns the error of a failed build.
    LoadResult LoadSceneNow(const std::string& name);
    Scene* activeScene() const { return activeScene_; }
    std::string activeSceneName() const { return activeScene_ ? activeScene_->name() : std::string(); }
    Scene* persistentScene() const { return persistentScene_; }
    // Called after a scene finished loading (objects created); returns a token for Unsubscribe.
    int SubscribeSceneLoaded(std::function<void(Scene&)> fn);
    void UnsubscribeSceneLoaded(int token);

    // ---- resources (templates by path such as "Levels/Level1")
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    void SetTemplateFallback(TemplateBuilder builder) { templateFallback_ = std::move(builder); }
    // The template's root, built once and cached; null (with a log line) when the path names nothing or fails.
    SceneObject* LoadTemplate(const std::string& path);
    bool HasTemplate(const std::string& path) const;

    // ---- systems
    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    // ---- internal plumbing used by components
    void ScheduleInvoke(Component* c, const std::string& name, float delay, float period);
    void CancelInvokes(Component* c, const std::string* name);
    bool HasInvoke(const Component* c, const std::string* name) const;
    RoutineId StartRoutine(Component* c, Routine routine);
    void StopRoutine(Component* c, RoutineId id);
    void StopRoutines(Component* c);
    bool IsRoutineRunning(RoutineId id) const;
    void OnComponentAttached(Component* c);
    void RefreshComponent(Component* c);
    void PropagateActive(SceneObject& obj);
    void MoveToScene(SceneObject& obj, Scene* scene);
    bool IsDormant(const Scene* s) const { return s == dormantScene_; }
    std::vector<SceneObject*> RootsOf(const Scene* scene) const;

private:
    struct Task {
        uint64_t seq;
        Component* owner;
        uint32_t ownerSlot, ownerGen;
        // Delayed call
        std::string name;
        double due = 0;
        float period = -1;  // < 0: once
        // Routine
        RoutineId id;
        Routine::Handle routine;
        bool isRoutine = false;
        bool dead = false;
    };

    void FlushStarts();
    void RunPhysicsStep(float dt);
    void RunTasks(bool physicsStepOnly);
    bool ResumeRoutine(Task& t);  // false when the routine ended
    void ArmWait(Task& t);
    void ProcessSceneLoads();
    void Sweep();
    void DestroyNow(SceneObject* obj);
    void MergePending();
    Scene* NewScene(const std::string& name);
    void UnloadScene(Scene* s);
    LoadResult BuildScene(const std::string& name, Scene* scene);
    void SettleFlags(SceneObject& root);
    bool Alive(const Task& t) const;
    void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) const;
    template <class F>
    void ForEachLive(uint8_t phase, F&& f);
    void UpdateRunnable(Component* c);
    void RemoveFromLive(Component* c);
    const std::vector<WorldSystem*>& SortedSystems();
    void RunSystems(const std::function<void(WorldSystem*)>& hook);

    Time time_;
    int targetFrameRate_ = 30;
    double physicsAccumulator_ = 0;
    uint64_t nextSeq_ = 1;
    uint64_t nextRoutineId_ = 1;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> batch_;

    // The type index: every component in the bucket of its concrete type, each bucket in (object, component)
    // creation order, which is the order a walk over the objects gives. FindAll<T> reads the buckets whose type
    // is a T (learned once per pair from one member) instead of casting every component of every object.
    struct TypeBucket {
        std::vector<Component*> items;
        uint64_t stamp = 0;  // from a process-wide count, taken at each change of items
    };
    std::vector<TypeBucket> buckets_;
    std::unordered_map<std::type_index, uint32_t> bucketOf_;
    struct TypeQuery {
        std::vector<uint32_t> matches;  // buckets known to hold T
        std::vector<uint32_t> unknown;  // empty when first seen, so not yet tested
        uint32_t seen = 0;              // buckets looked at so far
    };
    mutable std::unordered_map<std::type_index, TypeQuery> queries_;
    void IndexComponent(Component* c);
    void UnindexComponent(Component* c);
    static uint64_t NextIndexStamp();
    const std::vector<uint32_t>& MatchingBuckets(std::type_index type, bool (*isA)(const Component*)) const;
    bool Findable(const Component* c, bool includeInactive) const;
    static bool IndexLess(const Component* a, const Component* b);
    template <class T>
    static bool IsA(const Component* c);
    template <class T>
    static T* As(Component* c);
    int batchDepth_ = 0;
    // Every attached component, sorted by (order, seq); entries are nulled once removed and compacted at the next
    // merge. The per-phase lists hold only the components that override that phase, in the same order, so a pass
    // reads one pointer and one cache line per component; livePos_ (parallel to live_) says where each component
    // sits in them, so a removal nulls its entries at once, even in the middle of a pass.
    std::vector<Component*> live_;
    std::vector<std::array<uint32_t, 3>> livePos_;
    std::array<std::vector<Component*>, 3> phaseLists_;
    std::vector<Component*> pending_;  // attached since the last merge
    std::vector<Component*> startQueue_;
    std::vector<Task> tasks_;
    std::vector<Task> newTasks_;
    bool runningTasks_ = false;
    std::vector<std::pair<Handle<Object>, double>> delayedDestroys_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* dormantScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    SceneBuilder sceneFallback_;
    struct LoadRequest {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 0;
    };
    std::vector<LoadRequest> loadRequests_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedSubs_;
    int nextSubToken_ = 1;

    std::map<std::string, TemplateBuilder> templateBuilders_;
    TemplateBuilder templateFallback_;
    std::map<std::string, SceneObject*> templateCache_;

    std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> sortedSystems_;
    World* previousCurrent_ = nullptr;
};

template <class T>
T& World::GetSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it == systems_.end()) {
        it = systems_.emplace(std::type_index(typeid(T)), std::make_unique<T>(*this)).first;
        sortedSystems_.clear();  // re-listed at the next phase, so a system made mid-frame joins at once
    }
    return static_cast<T&>(*it->second);
}
template <class T>
T* World::FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
bool World::IsA(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

template <class T>
T* World::As(Component* c) {
    // Every component of a matching bucket has the same concrete type, so a base class needs no runtime cast.
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
    Component* best = nullptr;
    for (uint32_t b : MatchingBuckets(std::type_index(typeid(T)), &World::IsA<T>))
        for (Component* c : buckets_[b].items)
            if (Findable(c, includeInactive)) {
                if (!best || IndexLess(c, best)) best = c;
                break;
            }
    return best ? As<T>(best) : nullptr;
}
template <class T>
uint64_t World::IndexStamp() const {
    // Stamps are never reused, so the newest one among T's buckets moves with any change to any of them, and a
    // bucket that starts holding a T brings a stamp newer than any seen before.
    uint64_t newest = 0;
    for (uint32_t b : MatchingBuckets(std::type_index(typeid(T)), &World::IsA<T>))
        newest = std::max(newest, buckets_[b].stamp);
    return newest;
}
template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    const std::vector<uint32_t>& matches = MatchingBuckets(std::type_index(typeid(T)), &World::IsA<T>);
    if (matches.size() == 1) {
        for (Component* c : buckets_[matches[0]].items)
            if (Findable(c, includeInactive)) out.push_back(As<T>(c));
        return out;
    }
    std::vector<Component*> found;
    for (uint32_t b : matches)
        for (Component* c : buckets_[b].items)
            if (Findable(c, includeInactive)) found.push_back(c);
    std::sort(found.begin(), found.end(), &World::IndexLess);
    out.reserve(found.size());
    for (Component* c : found) out.push_back(As<T>(c));
    return out;
}

}  // namespace engine
