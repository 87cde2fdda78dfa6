// The preview slots' cache and rigs, and the counters' picture cache, on a tiny world with code-built templates.
#include "CosmeticsFixture.h"
#include "cosmetics/ShopUI3DRenderer.h"
#include "cosmetics/UI3DRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Sprite.h"
#include "engine/view/Texture.h"

namespace {

// Builds a tiny world of code-made templates and sends models through preview slots, which film a
// copy on a rig of its own and show the resulting texture. Slots share a static cache by key: the
// first request for a key builds a rig, and later ones get the same texture without one. The
// counters' picture cache is tested the same way, with sprites in place of rigs. Because both
// caches are static, they are cleared before and after each test, or keys from one test would
// answer in the next.
class PreviewSlotTest : public CosmeticsTest {
protected:
    PreviewSlotTest() {
        ShopUI3DRenderer::Clear();
        UI3DRenderer::Clear();
        // The rig: a camera child the rig's component points at.
        world->RegisterTemplate("Rig", [](engine::World& w, engine::SceneObject& root) {
            engine::SceneObject* cam = w.CreateObject("Camera");
            cam->transform().SetParent(&root.transform(), false);
            cam->transform().SetLocalPosition({0, 0.75f, -2.5f});
            root.AddComponent<UI3DRendererCam>()->rendererCamera = cam->AddComponent<engine::Camera>();
            return engine::LoadResult{};
        });
        // Has no positioning component, so a slot films it with the rig's own camera placement.
        world->RegisterTemplate("Box", [](engine::World& w, engine::SceneObject& root) {
            engine::SceneObject* part = w.CreateObject("Part");
            part->transform().SetParent(&root.transform(), false);
            part->AddComponent<engine::MeshRenderer>();
            return engine::LoadResult{};
        });
        // Carries its own framing, with values that differ from the rig's camera so that a change
        // can be seen.
        world->RegisterTemplate("FramedBox", [](engine::World&, engine::SceneObject& root) {
            auto* p = root.AddComponent<UI3DRendererCamPositioning>();
            p->cameraLocalOffset = {0, 2, -6};
            p->cameraLocalRotation = {20, 0, 0};
            p->goScale = {0.5f, 0.5f, 0.5f};
            p->useScale = true;
            return engine::LoadResult{};
        });
    }
    ~PreviewSlotTest() override {
        // This body runs before the base destructor, so the rigs are cleared while their world
        // still exists.
        ShopUI3DRenderer::Clear();
        UI3DRenderer::Clear();
    }
    // The image and rig path are filled in before the batch ends, so the slot is complete by then.
    ShopUI3DRenderer* Slot(const std::string& name) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject(name);
        auto* raw = o->AddComponent<engine::RawImage>();
        auto* slot = o->AddComponent<ShopUI3DRenderer>();
        slot->rawImage = raw;
        slot->camPrefab.path = "Rig";
        world->EndBatch();
        return slot;
    }
    engine::SceneObject* Model(const std::string& path) { return world->LoadTemplate(path); }
    static engine::Texture* Shown(ShopUI3DRenderer* slot) { return slot->rawImage->texture.get(); }
};

TEST_F(PreviewSlotTest, OneKeyIsFilmedOnceAndAnEmptyKeyEveryTime) {
    ShopUI3DRenderer* a = Slot("A");
    ShopUI3DRenderer* b = Slot("B");
    engine::SceneObject* copy = a->Setup(Model("Box"), "Coins500");
    ASSERT_NE(copy, nullptr);
    // Null here means that no copy was made, not that the setup failed: the slot still shows the
    // shared texture, as the pointer comparison below confirms.
    EXPECT_EQ(b->Setup(Model("Box"), "Coins500"), nullptr) << "the cache answers the second button";
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 1);
    ASSERT_NE(Shown(a), nullptr);
    EXPECT_EQ(Shown(a), Shown(b));
    EXPECT_EQ(Shown(a)->width, 128);
    EXPECT_EQ(static_cast<engine::RenderTexture*>(Shown(a))->depthBits, 16);

    // The rig films its copy: under the rig, a quarter unit down, turned to face the camera.
    engine::SceneObject* rig = a->camera();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(copy->transform().parent(), &rig->transform());
    EXPECT_EQ(rig->transform().position(), (engine::Vector3{-100, 0, 0}));
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{0, -0.25f, 0}));
    EXPECT_NEAR(copy->transform().eulerAngles().y, 180, 1e-3);
    engine::Camera* cam = rig->GetComponent<UI3DRendererCam>()->rendererCamera.Get();
    EXPECT_EQ(cam->targetTexture.get(), Shown(a));
    // In viewport space a positive z lies in front of the camera and an x of 0.5 is the middle, so
    // this proves that the copy is really in the picture.
    const engine::Vector3 v = cam->WorldToViewportPoint(copy->transform().position());
    EXPECT_GT(v.z, 0);
    EXPECT_NEAR(v.x, 0.5f, 1e-3);

    // Empty keys: a rig each time, 20 units further on, and nothing cached.
    ShopUI3DRenderer* c = Slot("C");
    EXPECT_NE(c->Setup(Model("Box"), ""), nullptr);
    EXPECT_NE(c->Setup(Model("Box"), "", engine::Vector3{0, 1, 0}), nullptr);
    // One rig for the named key and one for each of the two empty-key calls. They stand at x =
    // -100, -120 and -140, and the slot's camera is the latest of them.
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 3);
    EXPECT_EQ(ShopUI3DRenderer::CachedTextures(), 1);
    EXPECT_EQ(c->camera()->transform().position().x, -140);
    EXPECT_NE(Shown(c), Shown(a));
}

TEST_F(PreviewSlotTest, ClearingFreesRigsAndTexturesAndStartsAgainAtTheFirstPlace) {
    ShopUI3DRenderer* a = Slot("A");
    a->Setup(Model("Box"), "Magnet5");
    Slot("B")->Setup(Model("Box"), "Skates5");
    // A weak pointer watches the texture without keeping it alive; a shared one would make the
    // expiry check below fail.
    std::weak_ptr<engine::RenderTexture> texture = a->texture();
    Step();
    ShopUI3DRenderer::Clear();
    Step();
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 0);
    EXPECT_TRUE(world->FindAll<UI3DRendererCam>().empty());
    // The slot's image has to let go of the texture too, since its shared pointer alone would keep
    // it from expiring.
    EXPECT_EQ(Shown(a), nullptr);
    EXPECT_TRUE(texture.expired()) << "a cleared slot still holds its texture";
    ASSERT_NE(a->Setup(Model("Box"), "Magnet5"), nullptr) << "the cache was emptied";
    // Back at -100 rather than further along, so clearing also restarts the count that spaces the
    // rigs out.
    EXPECT_EQ(a->camera()->transform().position().x, -100);
}

TEST_F(PreviewSlotTest, AModelsFramingMovesTheCameraAndScalesTheCopy) {
    ShopUI3DRenderer* a = Slot("A");
    a->SetRenderTextureSize(0, 64);  // refused
    // Set before Setup, because that is where the texture is made; without it the width would be
    // 128.
    a->SetRenderTextureSize(256, 192);
    engine::SceneObject* copy = a->Setup(Model("FramedBox"), "Framed");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shown(a)->width, 256);
    EXPECT_EQ(Shown(a)->height, 192);
    engine::Camera* cam = a->camera()->GetComponent<UI3DRendererCam>()->rendererCamera.Get();
    // The model's offset replaces the rig's own (0, 0.75, -2.5) instead of being added to it.
    EXPECT_EQ(cam->transform().localPosition(), (engine::Vector3{0, 2, -6}));
    EXPECT_NEAR(cam->transform().localEulerAngles().x, 20, 1e-3);
    EXPECT_EQ(copy->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    // Nothing to film or no rig: no texture, no rig.
    ShopUI3DRenderer* b = Slot("B");
    EXPECT_EQ(b->Setup(nullptr, "Nothing"), nullptr);
    EXPECT_EQ(Shown(b), nullptr);
    // The one live rig is the first slot's; the null model added none.
    EXPECT_EQ(ShopUI3DRenderer::LiveRigs(), 1);
}

TEST_F(PreviewSlotTest, ThePictureCacheLogsANewKindOnceAndAnswersLaterCountersSilently) {
    engine::Log::Capture log;
    world->BeginBatch();
    auto* pictures = world->CreateObject("Pictures")->AddComponent<UI3DRenderer>();
    engine::SceneObject* panel = world->CreateObject("Counter");
    engine::SceneObject* icon = world->CreateObject("Icon");
    icon->transform().SetParent(&panel->transform(), false);
    auto* img = icon->AddComponent<engine::Image>();
    world->EndBatch();
    EXPECT_EQ(UI3DRenderer::Instance.Get(), pictures);
    auto burger = std::make_shared<engine::Sprite>();
    burger->name = "BurgerIcon";
    auto other = std::make_shared<engine::Sprite>();
    other->name = "Other";

    // The miss counter is static and may start above zero, so later checks compare with this
    // value.
    const int misses = UI3DRenderer::counter();
    pictures->Setup(nullptr, "Burger(Clone)", burger, img);
    EXPECT_EQ(img->sprite, burger);
    EXPECT_EQ(UI3DRenderer::counter(), misses + 1);
    EXPECT_EQ(log.Count("Key : Burger(Clone), icone : BurgerIcon"), 1);

    // Blanking the sprite and hiding the panel means a hit has to restore both for the checks
    // below to pass.
    img->sprite = nullptr;
    panel->SetActive(false);
    // A different icon under a known key: seeing the burger again shows that the cache decides on
    // a hit and the icon passed in is ignored.
    pictures->Setup(nullptr, "Burger(Clone)", other, img);
    EXPECT_EQ(img->sprite, burger) << "a hit shows the cached picture";
    EXPECT_TRUE(panel->activeSelf()) << "and activates the picture's parent";
    EXPECT_EQ(UI3DRenderer::counter(), misses + 1);
    EXPECT_EQ(log.Count("Key : "), 1) << "a hit logs nothing";

    pictures->Setup(nullptr, "", other, img);
    EXPECT_EQ(img->sprite, other) << "an empty key still shows its icon";
    // Still one entry, the burger's: the empty key showed its icon without being stored.
    EXPECT_EQ(UI3DRenderer::CachedPictures(), 1);
    UI3DRenderer::Clear();
    EXPECT_EQ(UI3DRenderer::CachedPictures(), 0);
}

}  // namespace
