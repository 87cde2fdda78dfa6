// Skins, skates and the managers load from content with the fields the skin templates and scenes write.
#include "CosmeticsFixture.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "player/HumanoidAnimationControl.h"

namespace {

// Writes a material list, a skin template and a scene as JSON, loads them through the content
// loader and checks the typed objects that result. One test follows the whole path: AddFiles takes
// in the material and the template, the scene load brings up the two managers and the cook,
// InstantiateSkin copies the template, and the skate and magnet calls then act on that copy.
// Loaded assets sit in static storage outside the world, so the destructor clears them for the
// next test. It runs before the base destructor, while the world still exists.
class CosmeticsContentTest : public CosmeticsTest {
protected:
    ~CosmeticsContentTest() override { engine::Assets::Clear(); }
};

TEST_F(CosmeticsContentTest, ASkinTemplateLoadsWithItsSkatesAndSpawnsWhole) {
    const std::string assets = R"({"assets": [
        {"kind": "Material", "name": "SkateRed", "fields": {"color": "#FF0000"}}]})";
    // References are paths that start with the template's name, so "Chef" is the root itself and
    // "Chef/LeftSkate" its child. Both skates and the magnet start inactive, which lets the active
    // flags checked below prove that the enable calls reached them.
    const std::string chef = R"({"root": {"components": [
            {"type": "Skin", "fields": {"animator": "Chef", "skinnedMeshRenderer": "Chef",
                                        "leftRollerSkate": "Chef/LeftSkate", "rightRollerSkate": "Chef/RightSkate",
                                        "magnet": "Chef/Magnet"}},
            {"type": "Animator"}, {"type": "SkinnedBody"}],
        "children": [
            {"name": "Hips", "layer": "PlayerBones", "components": [{"type": "Rigidbody"}]},
            {"name": "LeftSkate", "active": false, "components": [
                {"type": "MeshRenderer", "fields": {"materials": ["SkateRed", {"color": "#FFFFFF"}, {"color": "#FFFFFF"}]}},
                {"type": "RollerSkate", "fields": {"levelMaterials": ["SkateRed", {"name": "Gold", "color": "#FFD700"}],
                                                   "levelMaterials2": [{"name": "Dark", "color": "#202020"}],
                                                   "colorMr": "Chef/LeftSkate"}}]},
            {"name": "RightSkate", "active": false, "components": [{"type": "RollerSkate"}]},
            {"name": "Magnet", "active": false}]}})";
    // The skin list holds the bare name "Chef"; the manager puts its resource path in front, which
    // gives the template "Skins/Chef".
    const std::string scene = R"({"objects": [
        {"name": "SkinManager", "components": [{"type": "SkinManager", "fields": {"skinPrefabs": ["Chef"]}},
                                               {"type": "EmoteManager", "fields": {"celebrateCount": 3, "defeatCount": 2,
                                                 "idleCount": 1}}]},
        {"name": "Cook", "components": [{"type": "HumanoidAnimationControl",
                                          "fields": {"runVelocityThreshold": 5, "skateVelocityThreshold": 1.5}}]}]})";
    engine::LoadResult r = engine::Content::AddFiles(*world, {{"assets/Skins.json", assets}, {"Skins/Chef.json", chef}});
    ASSERT_TRUE(r.ok) << r.error;
    r = engine::Content::LoadSceneFromJson(*world, "Restaurant", scene);
    ASSERT_TRUE(r.ok) << r.error;

    SkinManager* skins = SkinManager::Instance.Get();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->GetSkinsCount(), 1);
    ASSERT_NE(EmoteManager::Instance.Get(), nullptr);
    EXPECT_EQ(EmoteManager::Instance->defeatCount, 2);
    auto* control = world->FindObject("Cook")->GetComponent<HumanoidAnimationControl>();
    EXPECT_FLOAT_EQ(control->runVelocityThreshold, 5.0f);
    EXPECT_FLOAT_EQ(control->skateVelocityThreshold, 1.5f);

    // Index 0 is the one entry of skinPrefabs. The result is a copy, so the checks below compare
    // its references with the copy's own parts: a reference still aimed at the template would not
    // be null, yet it would drive the wrong body.
    engine::SceneObject* body = skins->InstantiateSkin(0);
    ASSERT_NE(body, nullptr);
    Skin* skin = body->GetComponent<Skin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetAnimator(), body->GetComponent<engine::Animator>()) << "the copy's own animator";
    ASSERT_NE(skin->GetHips(), nullptr);
    EXPECT_TRUE(skin->GetHips()->IsChildOf(body->transform()));
    // Hips is the single object with a Rigidbody on the "PlayerBones" layer, hence one ragdoll
    // body.
    EXPECT_EQ(skin->RagdollBodies().size(), 1u);
    ASSERT_NE(skin->leftRollerSkate.Get(), nullptr);
    EXPECT_TRUE(skin->leftRollerSkate->transform().IsChildOf(body->transform()));

    skin->EnableRollerSkates();
    skin->EnableMagnet();
    EXPECT_TRUE(skin->leftRollerSkate->sceneObject().activeSelf());
    EXPECT_TRUE(skin->magnet->activeSelf());
    // Level 1 takes entry 1 of levelMaterials, "Gold", for boot slot 1. The second list has one
    // entry, so the same level stops at its last, "Dark", for slot 2. Slot 0 keeps the authored
    // "SkateRed".
    skin->SetRollerSkateLevel(1);
    const auto& boot = skin->leftRollerSkate->colorMr->materials;
    EXPECT_EQ(boot[0].name, "SkateRed");
    EXPECT_EQ(boot[1].name, "Gold");
    EXPECT_EQ(boot[2].name, "Dark") << "the second list's last material";
    // Hex 20 is 32, so each channel is 32/255, about 0.125. A colour written without alpha comes
    // out with alpha 1.
    EXPECT_EQ(boot[2].color, engine::Color(32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1));
}

}  // namespace
