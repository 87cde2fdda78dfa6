// A walkable floor: a rectangle in the object's local x-z plane that the navigation mesh is built from.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// Several floors make one mesh: put several surfaces on one object, or one on each of several objects. Adding,
// removing, enabling, disabling, moving or resizing a surface rebuilds the mesh (see engine/nav/README.md).
class NavMeshSurface : public Component {
public:
    Vector3 center{};            // local
    Vector2 size{10.0f, 10.0f};  // local extents along x and z

    // The four corners in world space, in order around the rectangle.
    std::array<Vector3, 4> WorldCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshSurface() override;

private:
    friend class NavSystem;
    struct Runtime {
        bool registered = false;
        std::array<Vector3, 4> built{};  // corners the current mesh was built from
    };
    detail::NotCopied<Runtime> rt_;
};

}  // namespace engine
