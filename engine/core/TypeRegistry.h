// Component types by name, with their content fields: the loader fills fields from JSON and Spawn remaps the
// reference fields of a copy. Each module registers its types once, from an explicit Register...Types() call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;
class LoadContext;  // content/Content.h

// Original object -> its copy, for every object and component of a spawned tree.
struct RemapTable {
    std::unordered_map<const Object*, Object*> map;
    // The copy of p when p lies inside the copied tree, else p itself.
    Object* Remap(Object* p) const {
        auto it = map.find(p);
        return it == map.end() ? p : it->second;
    }
};

struct FieldInfo {
    std::string name;
    std::string expected;  // what the JSON value must be, for error messages ("a number", "an object path")
    // Sets the field from JSON; returns false and fills `error` (without the file and field, which the caller adds).
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> load;
    // Points references at the copy; empty for plain values.
    std::function<void(Component&, const RemapTable&)> remap;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<Component*(SceneObject&)> add;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(const std::string& fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    // Registering a name twice replaces the earlier entry (a module's Register call may run more than once).
    ComponentTypeInfo& Add(ComponentTypeInfo info);
    const ComponentTypeInfo* Find(const std::string& name) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<ComponentTypeInfo>> types_;
    std::unordered_map<std::string, ComponentTypeInfo*> byName_;
    std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
};

}  // namespace engine
