// Preview slots, their camera rigs and the shop buttons that use them.
#include "cosmetics/ShopUI3DRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "ui/ScaleIn.h"

// Films copies of items into render textures that raw images on panels show. A slot's Setup first
// looks for its key in the cache; on a miss it makes a texture, spawns a rig at the next place and
// lets the rig's camera component spawn and pose the copy. The cache, the rig list, the counter
// and the slot list are static, so clearing through one slot or rig empties the previews of all
// slots. Shop3dRend sits on top: it finds the model behind a shop button, swaps the flat icon for
// the slot, and films again when enabled after a clear.
engine::SceneObject* UI3DRendererCam::Setup(engine::SceneObject* goToSpawn,
                                            std::shared_ptr<engine::RenderTexture> texture,
                                            std::optional<engine::Vector3> spawnOffset) {
    if (!goToSpawn) {
        engine::Log::Warning("UI3DRendererCam: nothing to film on " + sceneObject().name());
        return nullptr;
    }
    engine::SceneObject* copy = world().Spawn(*goToSpawn, &transform());
    if (!copy) return nullptr;
    // A piece that grows in when the game reveals it (a town building) is filmed grown: the copy takes the
    // original's authored scale and does not start growing on its own.
    const std::vector<ScaleIn*> grown = goToSpawn->GetComponentsInChildren<ScaleIn>(true);
    const std::vector<ScaleIn*> growing = copy->GetComponentsInChildren<ScaleIn>(true);
    // The two lists are paired by position, and the loop ends with the shorter one, so a copy with
    // fewer of them is not read past its end.
    for (size_t i = 0; i < grown.size() && i < growing.size(); ++i) {
        growing[i]->CancelInvoke();
        growing[i]->SetEnabled(false);
        growing[i]->startScale = grown[i]->startScale;
        growing[i]->transform().SetLocalScale(grown[i]->startScale);
    }
    engine::Transform& t = copy->transform();
    t.SetLocalPosition({0, -0.25f, 0});
    t.SetEulerAngles({0, 180, 0});
    copy->SetActive(true);
    // Added to the default position, not put in its place: an offset of {0, 1, 0} leaves the copy
    // at y = 0.75.
    if (spawnOffset) t.SetLocalPosition(t.localPosition() + *spawnOffset);
    engine::Camera* camera = rendererCamera.Get();
    if (camera) camera->targetTexture = std::move(texture);
    else engine::Log::Warning("UI3DRendererCam: " + sceneObject().name() + " has no camera");
    // Read from the original and applied after the defaults, so an authored scale or rotation
    // replaces the one set above. Only the camera pose needs a camera; the copy is scaled and
    // turned without one.
    if (const auto* placing = goToSpawn->GetComponent<UI3DRendererCamPositioning>()) {
        if (camera) {
            camera->transform().SetLocalPosition(placing->cameraLocalOffset);
            camera->transform().SetLocalEulerAngles(placing->cameraLocalRotation);
        }
        if (placing->useScale) t.SetLocalScale(placing->goScale);
        if (placing->useRot) t.SetEulerAngles(placing->goRot);
    }
    return copy;
}

void UI3DRendererCam::OnDestroy() { ShopUI3DRenderer::RigDestroyed(sceneObject()); }

void ShopUI3DRenderer::RigDestroyed(engine::SceneObject& rig) {
    for (const auto& h : cameraList_)
        if (h.Get() == &rig) {
            // Clear empties the list this loop walks, so the loop must end right after it.
            Clear();
            return;
        }
}

void ShopUI3DRenderer::OnCreate() { slots_.emplace_back(this); }

void ShopUI3DRenderer::OnDestroy() {
    // Handles whose slot is already gone are dropped along with this one.
    std::erase_if(slots_, [this](const engine::Handle<ShopUI3DRenderer>& h) { return !h || h.Get() == this; });
}

void ShopUI3DRenderer::OnStart() {
    // The slot's own object name is the key, so slots with equal names share one texture.
    if (setupOnStart) Setup(goToRend.Load(world()), sceneObject().name());
}

void ShopUI3DRenderer::Show(std::shared_ptr<engine::RenderTexture> texture) {
    // Kept even without an image, because Shop3dRend::OnEnable asks texture() whether the slot
    // still has a picture. Null takes the picture off.
    texture_ = std::move(texture);
    if (engine::RawImage* image = rawImage.Get()) image->texture = texture_;
}

void ShopUI3DRenderer::SetRenderTextureSize(int width, int height) {
    // A texture needs pixels: a size below 1 keeps the last one.
    if (width < 1 || height < 1) {
        engine::Log::Warning("ShopUI3DRenderer: texture size " + std::to_string(width) + "x" +
                             std::to_string(height) + " refused on " + sceneObject().name());
        return;
    }
    // Read only when Setup makes a texture; one already cached keeps the size it was made with.
    renderTextureWidth = width;
    renderTextureHeight = height;
}

engine::SceneObject* ShopUI3DRenderer::Setup(engine::SceneObject* goToRend, const std::string& key,
                                             std::optional<engine::Vector3> spawnOffset) {
    // A cache hit comes before the checks on the template and the item, so null here means that no
    // new copy was made, not that the preview failed.
    if (!key.empty()) {
        auto it = textureCache_.find(key);
        if (it != textureCache_.end() && it->second) {
            Show(it->second);
            return nullptr;
        }
    }
    engine::SceneObject* rigTemplate = camPrefab.Load(world());
    if (!rigTemplate || !goToRend) {
        engine::Log::Warning("ShopUI3DRenderer: " + sceneObject().name() +
                             (rigTemplate ? " has nothing to preview" : " has no camera rig template"));
        return nullptr;
    }
    auto texture = std::make_shared<engine::RenderTexture>(std::max(renderTextureWidth, 1),
                                                           std::max(renderTextureHeight, 1), 16);
    texture->name = key.empty() ? sceneObject().name() : key;
    Show(texture);
    // Counter 0 gives x = -100, 1 gives -120 and 2 gives -140, so rigs stand apart along negative
    // x.
    const engine::Vector3 at{static_cast<float>(counter_) * -RigSpacing + FirstRigX, 0, 0};
    engine::SceneObject* rig = world().Spawn(*rigTemplate, at, engine::Quaternion::identity());
    if (!rig) return nullptr;
    cameraList_.emplace_back(rig);
    // Counted only after a successful spawn, so a failed one leaves its place to the next rig.
    ++counter_;
    camera_ = rig;
    engine::SceneObject* copy = nullptr;
    if (auto* cam = rig->GetComponent<UI3DRendererCam>()) copy = cam->Setup(goToRend, texture, spawnOffset);
    else engine::Log::Warning("ShopUI3DRenderer: the rig template has no UI3DRendererCam");
    if (!key.empty()) textureCache_[key] = texture;
    return copy;
}

int ShopUI3DRenderer::LiveRigs() {
    return static_cast<int>(std::count_if(cameraList_.begin(), cameraList_.end(),
                                           [](const auto& h) { return h && !h->IsDestroying(); }));
}

void ShopUI3DRenderer::Clear() {
    textureCache_.clear();
    // A rig may have gone already, so its handle is resolved before anything is destroyed.
    for (const auto& rig : cameraList_)
        if (engine::SceneObject* o = rig.Get()) o->world().Destroy(o);
    cameraList_.clear();
    counter_ = 0;
    for (const auto& h : slots_)
        if (ShopUI3DRenderer* slot = h.Get()) {
            // The slot and its image hold the texture besides the cache, so emptying the cache
            // alone would not release it. The missing texture also tells Shop3dRend::OnEnable to
            // film again.
            slot->Show(nullptr);
            slot->camera_.Reset();
        }
}

engine::SceneObject* Shop3dRend::Setup(int width, int height) {
    // The size must be set first, since Setup reads it when it makes the texture.
    if (ShopUI3DRenderer* slot = uI3DRenderer.Get()) slot->SetRenderTextureSize(width, height);
    return Setup();
}

engine::SceneObject* Shop3dRend::Setup() {
    // Set before the early return below, so an entry without a preview is looked up again on a
    // later enable. Until then OnEnable leaves the first filming to OnStart.
    started_ = true;
    ShopUI3DRenderer* slot = uI3DRenderer.Get();
    const ShopButton* button = GetComponent<ShopButton>();
    ShopItem* item = button ? button->shopItem.Get() : nullptr;
    I_UI3DRendItem* rend = nullptr;
    if (item)
        for (const auto& c : item->sceneObject().components())
            if ((rend = dynamic_cast<I_UI3DRendItem*>(c.get()))) break;
    engine::SceneObject* model = rend ? rend->GetGOToRend() : nullptr;
    if (!slot || !model) {
        // No preview: the entry's flat icon stays, and the empty slot is not drawn.
        if (slot) slot->sceneObject().SetActive(false);
        return nullptr;
    }
    // An earlier call may have hidden the slot when its entry had no preview. The button needs no
    // check below: a model is found only through it.
    slot->sceneObject().SetActive(true);
    if (engine::Image* icon = button->iconImage.Get()) icon->sceneObject().SetActive(false);
    engine::SceneObject* copy = slot->Setup(model, item->sceneObject().name());
    // Recorded on a cache hit too, when the returned copy is null.
    lastRendered_ = &item->sceneObject();
    return copy;
}

void Shop3dRend::OnEnable() {
    const ShopUI3DRenderer* slot = uI3DRenderer.Get();
    if (started_ && slot && !slot->texture()) Setup();
}
