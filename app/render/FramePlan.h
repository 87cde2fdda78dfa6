// CPU side of a frame's 3D part: instances grouped into one batch per primitive kind, and the blob shadows.
#pragma once

#include "app/render/DrawList.h"

#include <vector>

namespace render {

struct InstanceData {
    float world[16];  // column-major, as in engine::Matrix4x4
    float color[4];
};

// One instanced draw call: `count` instances of `kind` starting at `first` in FramePlan::instances.
struct MeshBatch {
    PrimitiveKind kind = PrimitiveKind::Box;
    int first = 0;
    int count = 0;
    bool translucent = false;
};

// A soft ellipse on the ground: centre, opacity, and its two half-axes in xz (the quad spans centre +- u +- v).
struct ShadowBlob {
    float x = 0, z = 0, alpha = 0, unused = 0;
    float ux = 0, uz = 0, vx = 0, vz = 0;
};

// Draw order: every opaque batch (kinds in enum order), then every translucent batch, whose instances are sorted
// far to near. Kinds without instances get no batch, so mesh draw calls = kinds present per pass.
struct FramePlan {
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    std::vector<ShadowBlob> shadows;
};

// Fills `plan` (reusing its storage). Instances with alpha <= 0 are dropped. Shadows come from instances flagged
// castsBlobShadow: an ellipse following the instance's footprint on the ground (its local axes projected onto xz,
// widened so a box's corners sit at the soft edge), fading as the instance rises and gone once its bottom is 3
// units up; instances entirely below y = 0 cast none.
void BuildFramePlan(const DrawList& list, FramePlan& plan);

// Draw calls the renderer issues for the 3D part of `plan` plus the list's billboards (one call when there are
// any); labels and UI add the batches of their quad batchers.
int SceneDrawCalls(const FramePlan& plan, const DrawList& list);

}  // namespace render
