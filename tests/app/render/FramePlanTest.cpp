// Mesh batching (one draw call per kind and pass) and blob shadows derived from world matrices.
#include "app/render/FramePlan.h"

#include <gtest/gtest.h>

using namespace render;
using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Plans hand-made draw lists and checks the result without a GPU. BuildFramePlan regroups the
// meshes into one instance array, with batches as ranges into it, and derives ground shadows from
// the flagged instances. SceneDrawCalls then counts calls from the plan and the list together, so
// both must describe the same frame. The tests encode submission order or depth in an instance's
// position, which lets them recognise it again after regrouping.
MeshInstance Mesh(PrimitiveKind kind, Vector3 position, Vector3 scale = Vector3::one(), float alpha = 1,
                  bool shadow = false, float yaw = 0) {
    return {kind, Matrix4x4::TRS(position, Quaternion::Euler(0, yaw, 0), scale), {1, 1, 1, alpha}, shadow};
}
}  // namespace

TEST(FramePlan, OneBatchPerKindPresentWhateverTheInstanceCount) {
    struct Case {
        std::vector<PrimitiveKind> kinds;  // repeated round-robin
        int instances;
        int expectedBatches;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{PrimitiveKind::Box}, 1, 1},
        {{PrimitiveKind::Box}, 500, 1},
        {{PrimitiveKind::Sphere, PrimitiveKind::Box, PrimitiveKind::Cone}, 300, 3},
        {{PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Sphere, PrimitiveKind::Capsule,
          PrimitiveKind::Cone, PrimitiveKind::Plane},
         60, 6},
    };
    for (const Case& c : cases) {
        DrawList list;
        // Kinds are interleaved, so 300 instances of three kinds come out as three batches only if
        // they are regrouped. The x position records the submission index.
        for (int i = 0; i < c.instances; ++i)
            list.meshes.push_back(Mesh(c.kinds[i % c.kinds.size()], {static_cast<float>(i), 0, 0}));
        FramePlan plan;
        BuildFramePlan(list, plan);
        ASSERT_EQ(static_cast<int>(plan.batches.size()), c.expectedBatches) << c.instances;
        int covered = 0;
        for (const MeshBatch& batch : plan.batches) {
            // Each batch starts where the previous one ended; with the total checked after the
            // loop, this proves there are no gaps, overlaps or lost instances.
            EXPECT_EQ(batch.first, covered);
            // Grouping keeps each kind's submission order: x positions rise within a batch.
            for (int i = batch.first + 1; i < batch.first + batch.count; ++i) {
                // Element 12 is the x translation, as the matrix is stored column by column.
                EXPECT_GT(plan.instances[i].world[12], plan.instances[i - 1].world[12]);
            }
            covered += batch.count;
        }
        EXPECT_EQ(covered, c.instances);
        // With no shadows or billboards in the list, the draw calls are just the mesh batches.
        EXPECT_EQ(SceneDrawCalls(plan, list), c.expectedBatches);
    }
}

TEST(FramePlan, TranslucentInstancesFollowInTheirOwnBatchesFarToNear) {
    DrawList list;  // identity view: depth is world z
    // The near translucent box is submitted before the far one, and the sphere before the opaque
    // box, so neither expected order can come from submission order alone.
    list.meshes = {Mesh(PrimitiveKind::Box, {0, 0, 1}, Vector3::one(), 0.5f),
                   Mesh(PrimitiveKind::Box, {0, 0, 9}, Vector3::one(), 0.5f),
                   Mesh(PrimitiveKind::Sphere, {0, 0, 3}),
                   Mesh(PrimitiveKind::Box, {0, 0, 5}),
                   Mesh(PrimitiveKind::Box, {0, 0, 4}, Vector3::one(), 0.0f)};  // invisible: dropped
    FramePlan plan;
    BuildFramePlan(list, plan);
    ASSERT_EQ(plan.batches.size(), 3u);
    EXPECT_FALSE(plan.batches[0].translucent);
    EXPECT_EQ(plan.batches[0].kind, PrimitiveKind::Box);
    EXPECT_FALSE(plan.batches[1].translucent);
    EXPECT_EQ(plan.batches[1].kind, PrimitiveKind::Sphere);
    ASSERT_TRUE(plan.batches[2].translucent);
    ASSERT_EQ(plan.batches[2].count, 2);
    // Element 14 is the z translation: the box at 9 must be drawn before the one at 1 for blending
    // to come out right.
    EXPECT_EQ(plan.instances[plan.batches[2].first].world[14], 9.0f);
    EXPECT_EQ(plan.instances[plan.batches[2].first + 1].world[14], 1.0f);
    // Five instances went in; the one with alpha 0 leaves no entry behind.
    EXPECT_EQ(plan.instances.size(), 4u);
}

TEST(FramePlan, ShadowsFollowTheFootprintOfFlaggedInstancesOnly) {
    DrawList list;
    list.light.blobShadowOpacity = 0.4f;
    list.meshes = {Mesh(PrimitiveKind::Box, {1, 0.5f, 2}, {2, 1, 1}, 1, true),
                   Mesh(PrimitiveKind::Box, {0, 0.5f, 0}, {2, 1, 1}, 1, true, 90),
                   Mesh(PrimitiveKind::Box, {5, 0.5f, 5}, {2, 1, 1}, 1, false)};
    FramePlan plan;
    BuildFramePlan(list, plan);
    ASSERT_EQ(plan.shadows.size(), 2u);
    const ShadowBlob& upright = plan.shadows[0];
    EXPECT_FLOAT_EQ(upright.x, 1);
    EXPECT_FLOAT_EQ(upright.z, 2);
    // The box is 1 high with its centre at 0.5, so it rests on the ground and gets the full
    // opacity.
    EXPECT_FLOAT_EQ(upright.alpha, 0.4f);
    // Half-extents 1 along x and 0.5 along z, both widened by the same spread.
    const float spread = upright.ux;
    EXPECT_NEAR(upright.uz, 0, 1e-5f);
    EXPECT_NEAR(upright.vx, 0, 1e-5f);
    EXPECT_NEAR(upright.vz, spread * 0.5f, 1e-5f);
    // An ellipse that keeps the box's proportions passes through its corners at a factor of the
    // square root of 2, about 1.414.
    EXPECT_GT(spread, 1.41f);  // reaches past a box's corners
    const ShadowBlob& turned = plan.shadows[1];  // a quarter turn swaps the ellipse's axes
    // After the turn ux still lies along world x but takes the short half-extent, so uz stays 0.
    EXPECT_NEAR(turned.ux, spread * 0.5f, 1e-4f);
    EXPECT_NEAR(turned.vz, spread, 1e-4f);
    EXPECT_NEAR(turned.uz, 0, 1e-4f);
    EXPECT_EQ(SceneDrawCalls(plan, list), 2);  // one box batch plus one shadow call
}

TEST(FramePlan, ShadowsFadeWithHeightAndVanishBelowGround) {
    struct Case {
        float centreY;
        float expectedAlpha;  // fraction of the opacity, 0 for no shadow
    };
    // For a sphere of radius 0.5 the underside decides the fade: centre 2.0 puts it at 1.5 and
    // halves the shadow, centre 3.6 puts it at 3.1 and removes it. At -0.2 the top still reaches
    // 0.3 above ground and the shadow stays full; at -0.6 the whole sphere is below and has none.
    const Case cases[] = {{0.5f, 1.0f}, {2.0f, 0.5f}, {3.6f, 0.0f}, {-0.2f, 1.0f}, {-0.6f, 0.0f}};
    for (const Case& c : cases) {
        DrawList list;
        list.light.blobShadowOpacity = 0.5f;
        list.meshes = {Mesh(PrimitiveKind::Sphere, {0, c.centreY, 0}, Vector3::one(), 1, true)};
        FramePlan plan;
        BuildFramePlan(list, plan);
        if (c.expectedAlpha == 0) {
            EXPECT_TRUE(plan.shadows.empty()) << c.centreY;
        } else {
            ASSERT_EQ(plan.shadows.size(), 1u) << c.centreY;
            EXPECT_NEAR(plan.shadows[0].alpha, 0.5f * c.expectedAlpha, 1e-5f) << c.centreY;
        }
    }
}

TEST(FramePlan, BillboardsAddOneCall) {
    DrawList list;
    FramePlan plan;
    BuildFramePlan(list, plan);
    EXPECT_EQ(SceneDrawCalls(plan, list), 0);
    list.billboards.resize(40);
    // The plan was built before the billboards were added, so the extra call is counted from the
    // list. Forty billboards share one call.
    EXPECT_EQ(SceneDrawCalls(plan, list), 1);
}
