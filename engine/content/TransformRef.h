// A field that names a transform: a weak handle to the transform's object, none once that object is destroyed.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* t) : object_(t ? &t->sceneObject() : nullptr) {}
    TransformRef(Transform& t) : object_(&t.sceneObject()) {}
    explicit TransformRef(Handle<SceneObject> object) : object_(object) {}

    Transform* Get() const {
        SceneObject* o = object_.Get();
        return o ? &o->transform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TransformRef& o) const { return Get() == o.Get(); }
    bool operator==(const Transform* t) const { return Get() == t; }

    const Handle<SceneObject>& object() const { return object_; }
    Handle<SceneObject>& object() { return object_; }

private:
    Handle<SceneObject> object_;
};

}  // namespace engine
