// Scene objects: name, layer, tag, active flags, a transform with ordered children, and a list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

// Builds the scene tree out of objects that each hold one transform and own a list of components.
// The hierarchy lives in the transforms, which link to parent and children by plain pointers;
// world poses are computed from the local values on demand, so changing a parent moves everything
// below it without further calls. Component searches follow the same links and pass over
// components marked for destruction. Changes that affect activity or scene membership go through
// the World, which also shares private access to both classes. AddComponent prepares a component
// fully before attaching it, because attaching announces it to the World.
class Scene;
class World;
class SceneObject;

// Layers by name, as content names them ("PlayerBones"); a new name takes the next free index of 32.
namespace Layers {
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
}  // namespace Layers

// Position, rotation and scale relative to the parent; world queries walk the parent chain.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& sceneObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // The local setters only store the value. Nothing derived from it is cached, so the next world
    // query on this transform or a descendant picks it up.
    void SetLocalPosition(Vector3 v) { localPosition_ = v; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
    void SetLocalScale(Vector3 v) { localScale_ = v; }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The order of the two calls does not matter: each is solved against the parent alone, and
    // neither reads what the other writes.
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    // The direction vectors use rotation only, so they keep unit length however the object or its
    // ancestors are scaled.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    // Inverts the whole matrix on each call; for many points, fetch worldToLocalMatrix once and
    // reuse it.
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // Directions are only rotated, unlike points, which also take scale and translation.
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler angles in local space.
    void Rotate(Vector3 euler) { localRotation_ = (localRotation_ * Quaternion::Euler(euler)).normalized(); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorld: the world position, rotation and scale stay as they were (scale approximately, under rotation).
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index. A negative one is caught too, as the cast turns it
    // into a huge number.
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    // This is the live list. Reparenting or reordering a child changes it, so copy it before doing
    // that in a loop.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;  // true also for itself
    // Finds a descendant by a "/"-separated path of names, inactive ones included.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_;
    // Must agree with children_: a transform with a parent appears exactly once in that parent's
    // list. SetSiblingIndex relies on it, since it erases the entry it finds without checking that
    // there is one.
    Transform* parent_ = nullptr;
    // Not owned. The order is the sibling order that indices and depth-first searches follow.
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

class SceneObject : public Object {
public:
    ~SceneObject() override;
    // Copying is ruled out because the transform keeps a pointer to its owner, and parent and
    // children point at the transform's address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayer(std::string_view name);
    std::string layerName() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // Destroy was requested for this object or an ancestor.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // Unlike GetComponent, this also shows components that are already marked for destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Finds a direct or deeper child by "/" path.
    SceneObject* FindChild(std::string_view path) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    // Private, so objects are made only by the friends above. The transform receives this object
    // while it is still being built and merely stores its address.
    SceneObject(World& world, std::string name);
    void AttachComponent(Component* c);

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true: being active in the hierarchy also depends on
    // the ancestors and is settled by the World, not by this class.
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool suspended_ = false;  // created inside an open batch
    bool freed_ = false;
    uint64_t seq_ = 0;
    Transform transform_;
    // Owns the components. As the last member it is destroyed first, so the name and transform
    // still exist while component destructors run.
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto* c = new T(std::forward<Args>(args)...);
    // Only copyable types get a clone function; for others cloneFn_ keeps its initial value.
    if constexpr (std::is_copy_constructible_v<T>) c->cloneFn_ = &detail::CloneAs<T>;
    // A type that keeps the base's empty callback is left out of that phase's pass.
    using Base = void (Component::*)();
    // A member pointer's type names the class that declares the function. If neither T nor a class
    // between it and Component declares OnUpdate, &T::OnUpdate has type void (Component::*)() and
    // the bit stays 0; an override gives another class and sets it.
    c->phases_ = static_cast<uint8_t>(
        (std::is_same_v<decltype(&T::OnPhysicsStep), Base> ? 0 : Phase::PhysicsStep) |
        (std::is_same_v<decltype(&T::OnUpdate), Base> ? 0 : Phase::Update) |
        (std::is_same_v<decltype(&T::OnLateUpdate), Base> ? 0 : Phase::LateUpdate) |
        (std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ? 0 : Phase::TriggerStay));
    // Must come after cloneFn_ and phases_ are set, because it reports the component to the World.
    AttachComponent(c);
    return c;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, even when it is the starting
    // object.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children_)
        if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const SceneObject*> stack{this};
    // Depth-first pre-order, children in order.
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeInHierarchy_) continue;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
        const auto& ch = o->transform_.children_;
        // Pushed in reverse because the stack returns the last entry first. For children A and B,
        // B goes in before A, so A and everything below it are finished before B is taken.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->sceneObject());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // Activity is not considered here, so a component on an inactive ancestor is found as well.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace engine
