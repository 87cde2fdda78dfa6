// The view module's content registration: asset kinds and component fields loaded from JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/Animator.h"
#include "engine/view/AudioSource.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SkinnedBody.h"
#include "engine/view/Sprite.h"
#include "engine/view/ViewTypes.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Feeds asset and scene JSON through the content loader and checks the resulting components field
// by field. The assets must be added before the scene, because components refer to them by name:
// the renderer to Wood, the animator to Humanoid and the audio source to Coin. View types have to
// be registered before either step. Both tests load this same asset set, the second to show how a
// misspelt name is reported.
const char* kAssets = R"({"assets": [
    {"kind": "Material", "name": "Wood", "fields": {"color": "#8B5A2B", "floats": {"_Outline": 1}}},
    {"kind": "Sprite", "name": "Burger", "fields": {"shape": "Circle", "glyph": "🍔", "color": "#FFCC00", "size": [128, 128]}},
    {"kind": "AudioClip", "name": "Coin", "fields": {"waveform": "Square", "frequency": 880, "length": 0.12,
                                                     "envelope": {"attack": 0.01, "release": 0.05}}},
    {"kind": "AnimatorController", "name": "Humanoid", "fields": {
        "parameters": [{"name": "State", "type": "Int"}, {"name": "Hold", "type": "Trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Walk", "length": 0.8}],
                    "transitions": [{"to": "Walk", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 1}]}]}]
    }}
]})";

struct ViewContentFixture : ::testing::Test {
    World world;
    // Runs once per test in the same process, so registration has to tolerate being repeated.
    ViewContentFixture() { RegisterViewTypes(); }
    // Assets live outside the world, so they are cleared here for the next test to add the same
    // names again.
    ~ViewContentFixture() override { Assets::Clear(); }
};

}  // namespace

TEST_F(ViewContentFixture, AssetsAndComponentsLoadFromJson) {
    LoadResult r = Content::AddFiles(world, {{"assets/View.json", kAssets}});
    // The load error is streamed into the failure text, and the assertion stops the test before it
    // dereferences assets that did not load.
    ASSERT_TRUE(r.ok) << r.error;
    auto burger = Assets::Find<Sprite>("Burger");
    ASSERT_TRUE(burger);
    EXPECT_EQ(burger->glyph, "🍔");
    EXPECT_EQ(burger->shape, SpriteShape::Circle);

    // The materials list mixes two forms: a string names a loaded asset, while an object defines a
    // material in place.
    r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 22}}]},
        {"name": "Table", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "castBlobShadow": true,
            "materials": ["Wood", {"color": [1, 0, 0, 1]}]}}]},
        {"name": "Chef", "components": [
            {"type": "Animator", "fields": {"controller": "Humanoid", "speed": 2}},
            {"type": "SkinnedBody", "fields": {"blendShapes": [{"name": "Fat", "weight": 10}], "boneNames": {"Hips": "rig:Hips"}}},
            {"type": "AudioSource", "fields": {"clip": "Coin", "volume": 0.5, "pitch": 1.2}}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    auto* cam = world.FindObject("Cam")->GetComponent<Camera>();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(Camera::main(), cam);
    auto* table = world.FindObject("Table")->GetComponent<MeshRenderer>();
    EXPECT_EQ(table->mesh, PrimitiveMesh::Cylinder);
    // Asserted, not just expected, because the slots are indexed right below.
    ASSERT_EQ(table->materials.size(), 2u);
    EXPECT_EQ(table->materials[0].GetFloat("_Outline"), 1.0f);
    EXPECT_EQ(table->materials[1].color, Color::red());
    // Slots are copies: dimming one leaves the asset alone.
    table->materials[0].color = table->materials[0].color * 0.5f;
    // Halving changes the slot's colour, so the two would only still match if the slot shared the
    // asset's data.
    EXPECT_NE(Assets::Find<Material>("Wood")->color, table->materials[0].color);

    SceneObject* chef = world.FindObject("Chef");
    auto* anim = chef->GetComponent<Animator>();
    ASSERT_TRUE(anim->hasController());
    // The transition to Walk asks for State equal to 1. Setting the parameter only prepares it;
    // the switch happens in the world step that follows.
    anim->SetInteger("State", 1);
    world.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("Walk"));
    EXPECT_EQ(chef->GetComponent<SkinnedBody>()->GetBlendShapeWeight("Fat"), 10.0f);
    auto* src = chef->GetComponent<AudioSource>();
    EXPECT_EQ(src->clip->name, "Coin");
    // The scene gives only the clip's name, so the length of 0.12 shows that the reference led to
    // the loaded asset.
    EXPECT_FLOAT_EQ(src->clip->length, 0.12f);
    EXPECT_FLOAT_EQ(src->pitch(), 1.2f);
}

TEST_F(ViewContentFixture, AnUnknownAssetNameFailsTheLoadAndSaysWhich) {
    ASSERT_TRUE(Content::AddFiles(world, {{"assets/View.json", kAssets}}).ok);
    // "Wod" is a misspelling of the loaded "Wood", so the lookup fails although assets are
    // present.
    LoadResult r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"name": "Table", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Wod"]}}]}]})");
    ASSERT_FALSE(r.ok);
    // The message must name both the field and the quoted value, so that a content author can find
    // the mistake.
    EXPECT_THAT(r.error, HasSubstr("materials"));
    EXPECT_THAT(r.error, HasSubstr("\"Wod\""));
    // A failed load leaves no object behind, not even the table whose materials were at fault.
    EXPECT_EQ(world.FindObject("Table"), nullptr);
}
