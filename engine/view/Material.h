// A material: a colour and named float properties. Renderers hold their own copies, so changing one never leaks.
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class FieldList;

struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;  // texture asset name, may be empty
    std::map<std::string, float, std::less<>> floats;

    bool HasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }
    // 0 for a property the material does not have.
    float GetFloat(std::string_view property) const {
        auto it = floats.find(property);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetFloat(const std::string& property, float value) { floats[property] = value; }

    static void Fields(FieldList<Material>& f);
    static Material FromColor(Color c, std::string name = "") {
        Material m;
        m.name = std::move(name);
        m.color = c;
        return m;
    }
};

}  // namespace engine
