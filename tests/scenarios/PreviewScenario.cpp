// Live 3D previews on the shipped content: opening the gem shop films each entry once (buttons of one entry share
// a texture), closing it frees the rigs and textures, opening it again films them anew from the first rig place;
// the town's build popup films each look of the site grown, and closing it frees them.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "cosmetics/ShopUI3DRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Texture.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "ui/ScaleIn.h"
#include "world/BuildButton.h"

namespace {

constexpr const char* Panel = "ShopManager/Panel";

class PreviewScenario : public Scenario {
protected:
    void StartInRestaurant() {
        Boot boot;
        boot.ints = {{"levelNumber", 2}, {"hasPlayed", 1}};
        Start(boot);
    }
    bool ShopOpen() const { return ShopManager::Instance && ShopManager::Instance->IsOpen(); }
    void OpenShop() {
        ASSERT_TRUE(RunUntil([this] { return Find("HUD/ShopButton")->activeInHierarchy(); }, 4));
        ASSERT_TRUE(TapObject(*Find("HUD/ShopButton")));
        Seconds(0.6f);
        ASSERT_TRUE(ShopOpen());
    }
    void CloseShop() {
        ASSERT_TRUE(TapObject(*Find(std::string(Panel) + "/CloseButton")));
        ASSERT_TRUE(RunUntil([this] { return !Find(Panel)->activeInHierarchy(); }, 2));
        Frames(1);  // the rigs go at the end of the frame they were destroyed in
    }
    // Entry name -> the textures its buttons show, over every shop button on the open panel.
    std::map<std::string, std::set<engine::RenderTexture*>> Shown() {
        std::map<std::string, std::set<engine::RenderTexture*>> out;
        for (ShopButton* b : All<ShopButton>()) {
            if (!b->shopItem) continue;
            auto* slot = b->GetComponent<Shop3dRend>() ? b->GetComponent<Shop3dRend>()->uI3DRenderer.Get() : nullptr;
            if (!slot || !slot->sceneObject().activeInHierarchy()) continue;
            auto* raw = slot->rawImage.Get();
            out[b->shopItem->sceneObject().name()].insert(
                raw ? dynamic_cast<engine::RenderTexture*>(raw->texture.get()) : nullptr);
        }
        return out;
    }
    // The rigs' x positions, in spawn order as the counter placed them.
    std::vector<float> RigXs() {
        std::vector<float> xs;
        for (UI3DRendererCam* rig : All<UI3DRendererCam>())
            if (!rig->sceneObject().IsDestroying()) xs.push_back(rig->transform().position().x);
        std::sort(xs.begin(), xs.end(), std::greater<float>());
        return xs;
    }
};

TEST_F(PreviewScenario, OpeningFilmsEachEntryOnceAndClosingFreesTheTextures) {
    StartInRestaurant();
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 0) << "nothing is filmed before the shop opens";
    OpenShop();

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 8u) << "every catalogue entry has its preview";
    std::vector<std::weak_ptr<engine::RenderTexture>> textures;
    for (const auto& [entry, set] : shown) {
        EXPECT_EQ(set.size(), 1u) << entry << ": buttons of one entry share one texture";
        ASSERT_NE(*set.begin(), nullptr) << entry << " shows no render texture";
        EXPECT_EQ((*set.begin())->width, 192) << entry;
    }
    for (ShopUI3DRenderer* slot : All<ShopUI3DRenderer>())
        if (slot->texture()) textures.push_back(slot->texture());
    // One rig per entry, 20 units apart from x = -100 on, far from the restaurant.
    const std::vector<float> xs = RigXs();
    ASSERT_EQ(xs.size(), 8u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], -100.0f - 20.0f * static_cast<float>(i));

    // The flat icon gives way to the preview; the no-ads offer has no model and keeps its slot hidden.
    const ShopButton* grid = Get<ShopButton>(std::string(Panel) + "/Grid/Magnet5");
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->iconImage->sceneObject().activeSelf());
    EXPECT_FALSE(Find(std::string(Panel) + "/NoAds/Buy/Preview")->activeSelf());

    // Each rig's camera sees its model, and draws into the texture the entry's buttons show; the main camera
    // never sees a rig.
    const engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    for (UI3DRendererCam* rig : All<UI3DRendererCam>()) {
        engine::Camera* cam = rig->rendererCamera.Get();
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(cam->targetTexture, nullptr);
        int visibleMeshes = 0;
        for (engine::MeshRenderer* mr : rig->sceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Vector3 v = cam->WorldToViewportPoint(mr->transform().position());
            if (v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) ++visibleMeshes;
            const engine::Vector3 m = main->WorldToViewportPoint(mr->transform().position());
            EXPECT_FALSE(m.z > 0 && m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1)
                << "the main camera sees the preview at " << rig->transform().position().x;
        }
        EXPECT_GT(visibleMeshes, 0) << "the rig at " << rig->transform().position().x << " films nothing";
    }

    CloseShop();
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 0);
    EXPECT_EQ(ShopUI3DRenderer::CachedTextures(), 0);
    EXPECT_TRUE(RigXs().empty()) << "closing the shop destroys its rigs";
    for (const auto& t : textures) EXPECT_TRUE(t.expired()) << "a closed shop still holds a preview texture";

    // Opening again films everything anew, from the first place on.
    OpenShop();
    const auto again = Shown();
    EXPECT_EQ(again.size(), 8u);
    for (const auto& [entry, set] : again) EXPECT_NE(*set.begin(), nullptr) << entry << " lost its preview";
    const std::vector<float> xs2 = RigXs();
    ASSERT_EQ(xs2.size(), 8u);
    EXPECT_FLOAT_EQ(xs2.front(), -100.0f);
}

TEST_F(PreviewScenario, TheBuildPopupFilmsEveryLookGrownAndClosingFreesThem) {
    Boot boot;
    boot.ints = {{"levelNumber", 1}, {"hasPlayed", 1}};
    boot.toRestaurant = false;
    Start(boot);
    const std::string panel = "TownCanvas/BuildUI/Panel";
    ASSERT_TRUE(RunUntil([&] { return Find(panel)->activeInHierarchy(); }, 4)) << "the build popup never opened";
    Seconds(0.6f);

    std::vector<std::weak_ptr<engine::RenderTexture>> textures;
    for (int i = 0; i < 3; ++i) {
        const auto* button = Get<BuildButton>(panel + "/Pick" + std::to_string(i));
        ASSERT_NE(button, nullptr);
        ShopUI3DRenderer* slot = button->ui3DRenderer.Get();
        ASSERT_NE(slot, nullptr) << "look " << i << " has no preview slot";
        ASSERT_NE(slot->texture(), nullptr) << "look " << i << " is not filmed";
        EXPECT_EQ(slot->rawImage->texture, slot->texture());
        textures.push_back(slot->texture());
        // The copy stands grown in front of its camera, though the site itself is not built.
        engine::SceneObject* rig = slot->camera();
        ASSERT_NE(rig, nullptr);
        engine::Camera* cam = rig->GetComponent<UI3DRendererCam>()->rendererCamera.Get();
        const std::vector<ScaleIn*> pieces = rig->GetComponentsInChildren<ScaleIn>(true);
        ASSERT_FALSE(pieces.empty());
        for (ScaleIn* piece : pieces) {
            EXPECT_GT(piece->transform().localScale().x, 0.5f) << "look " << i << " is filmed at nothing";
            const engine::Vector3 v = cam->WorldToViewportPoint(piece->transform().position());
            EXPECT_TRUE(v.z > 0 && v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f)
                << "look " << i << " is out of its picture: " << v.x << ", " << v.y;
        }
    }
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 3);

    ASSERT_TRUE(TapObject(*Find(panel + "/Close")));
    Seconds(1);
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 0);
    for (const auto& t : textures) EXPECT_TRUE(t.expired()) << "a closed build popup still holds a picture";
}

}  // namespace

