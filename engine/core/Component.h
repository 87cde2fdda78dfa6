// The component base: lifecycle virtuals, delayed named calls and routines. Every behaviour is a component.
#pragma once

#include <functional>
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
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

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
    SceneObject* object_ = nullptr;
    World* world_ = nullptr;
    CloneFn cloneFn_ = nullptr;  // copy-constructs the concrete type; null when it is not copyable
    std::vector<InvokeEntry> invokes_;
    uint64_t seq_ = 0;        // creation order
    int order_ = 0;           // cached ExecutionOrder()
    int liveIndex_ = -1;      // position in the world's update list, -1 while pending
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    int routineCount_ = 0;
    // Which per-frame callbacks the concrete type overrides (Phase bits); the frame skips the others unread.
    uint8_t phases_ = 0xFF;
};

// Bits of Component::phases_.
namespace Phase {
inline constexpr uint8_t PhysicsStep = 1, Update = 2, LateUpdate = 4;
}

namespace detail {
template <class T>
Component* CloneAs(const Component& c) {
    return new T(static_cast<const T&>(c));
}
}  // namespace detail

}  // namespace engine
