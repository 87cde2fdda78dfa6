// The component base: lifecycle virtuals, delayed named calls and routines. Every behaviour is a component.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;

class Component;
namespace detail {
template <class T>
Component* CloneAs(const Component& c);
}

class Component : public Object {
public:
    Component() = default;
    // A copy (made when a template is spawned) takes the authored state only: the engine's bookkeeping starts fresh.
    Component(const Component& o) : Object(o) { enabled_ = o.enabled_; }
    Component& operator=(const Component&) = delete;
    ~Component() override;
    // Components live in 64-byte-aligned slots taken from one pool, in allocation order, so the frame's passes
    // walk memory forwards instead of hopping between scene objects.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // --- Lifecycle. Each runs on the main thread inside the frame; see engine/README.md for the frame order.
    // Once, when the object is first active in the hierarchy (also while the component is disabled).
    virtual void OnCreate() {}
    // After OnCreate and on every later activation or enabling, while the object is active and this is enabled.
    virtual void OnEnable() {}
    // Once, before the first physics step or update, only while enabled and active.
    virtual void OnStart() {}
    // Every fixed 0.02 s physics step, before bodies move.
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    // After routines, delayed calls and tweens of the frame.
    virtual void OnLateUpdate() {}
    // Trigger contacts, delivered after each physics step, also to disabled components (never to inactive objects).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // False when the concrete type keeps the base's empty OnTriggerStay: physics then skips it for every
    // overlapping pair, every step.
    bool HandlesTriggerStay() const;
    // Mirrors OnEnable; also runs before OnDestroy for a component that was enabled.
    virtual void OnDisable() {}
    // Once, at the destruction sweep, for components whose OnCreate ran.
    virtual void OnDestroy() {}
    // The window gained (true) or lost (false) focus.
    virtual void OnFocus(bool) {}

    // Lower runs first in every phase; ties run in creation order. Read once, when the component is added.
    virtual int ExecutionOrder() const { return 0; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called; the component receives nothing more but its OnDisable/OnDestroy at the sweep.
    bool IsDestroying() const { return destroying_; }

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // --- Delayed named calls (scaled time). Names are registered once per component with RegisterInvoke.
    template <class T>
    void RegisterInvoke(const std::string& name, void (T::*method)()) {
        RegisterInvokeFn(name, [method](Component* c) { (static_cast<T*>(c)->*method)(); });
    }
    void RegisterInvokeFn(const std::string& name, std::function<void(Component*)> fn);
    // Logs and does nothing for an unregistered name.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // --- Routines. Starting one runs it at once up to its first wait. Returns a null id if it finished at once or
    // if the object is inactive (a routine cannot start on an inactive object; a log line says so).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

private:
    friend class SceneObject;
    friend class World;
    friend struct ComponentAccess;

    struct InvokeEntry {
        std::string name;
        std::function<void(Component*)> fn;
    };
    const InvokeEntry* FindInvoke(const std::string& name) const;

    using CloneFn = Component* (*)(const Component&);
    // Field order and widths keep the bookkeeping within 60 bytes: with the 64-byte slots components are
    // allocated in, the vtable pointer, the flag the frame tests and the first fields of a small behaviour share
    // one cache line, and a frame touches one line per component.
    SceneObject* object_ = nullptr;
    CloneFn cloneFn_ = nullptr;  // copy-constructs the concrete type; null when it is not copyable
    std::unique_ptr<std::vector<InvokeEntry>> invokes_;  // made by the first RegisterInvoke
    uint64_t seq_ = 0;    // creation order
    int order_ = 0;       // cached ExecutionOrder()
    int liveIndex_ = -1;  // position in the world's update list, -1 while pending
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool enableCalled_ : 1 = false;  // OnEnable ran without a matching OnDisable
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool destroying_ : 1 = false;
    bool destroyed_ : 1 = false;  // OnDestroy ran
    bool runnable_ : 1 = false;   // started, enabled, active and not being destroyed: what the frame's passes test
    // Set when a routine starts, cleared when all of them are stopped; a stale true (they ended by themselves)
    // only costs one scan of the task list.
    bool mayHaveRoutines_ : 1 = false;
    // Which per-frame callbacks the concrete type overrides (Phase bits); the frame skips the others unread.
    uint8_t phases_ = 0xFF;
};

// Bits of Component::phases_.
namespace Phase {
inline constexpr uint8_t PhysicsStep = 1, Update = 2, LateUpdate = 4, TriggerStay = 8;
}

inline bool Component::HandlesTriggerStay() const { return (phases_ & Phase::TriggerStay) != 0; }

namespace detail {
template <class T>
Component* CloneAs(const Component& c) {
    return new T(static_cast<const T&>(c));
}
}  // namespace detail

}  // namespace engine
