// Points a spawned copy's handles at the copies of the objects they referred to inside the template.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace flow {

template <class T>
void RemapRef(engine::Handle<T>& h, const engine::RemapTable& table) {
    T* p = h.Get();
    if (!p) return;
    engine::Object* mapped = table.Remap(static_cast<engine::Object*>(p));
    h.Reset(dynamic_cast<T*>(mapped));
}

template <class T>
void RemapRefs(std::vector<engine::Handle<T>>& list, const engine::RemapTable& table) {
    for (auto& h : list) RemapRef(h, table);
}

// Adds a type whose only registered field is a remap of its references, unless the type is already known
// (the content loader's fuller registration wins).
template <class T, class F>
void RegisterRemapOnly(const char* name, F remapAll) {
    auto& reg = engine::TypeRegistry::Get();
    if (reg.Find(std::type_index(typeid(T)))) return;
    engine::ComponentTypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.add = [](engine::SceneObject& o) -> engine::Component* { return o.AddComponent<T>(); };
    engine::FieldInfo refs;
    refs.name = "references";
    refs.remap = [remapAll](engine::Component& c, const engine::RemapTable& t) { remapAll(static_cast<T&>(c), t); };
    info.fields.push_back(std::move(refs));
    reg.Add(std::move(info));
}

}  // namespace flow
