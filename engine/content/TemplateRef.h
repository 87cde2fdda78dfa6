// A field that names a template by resource path ("Levels/Level1"); content checks at load that the template exists.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

struct TemplateRef {
    std::string path;

    bool empty() const { return path.empty(); }
    // The template's root, built once per world; null when the path is empty or the template fails (logged).
    SceneObject* Load(World& world) const { return path.empty() ? nullptr : world.LoadTemplate(path); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
