// Live 3D previews on panels: a camera rig far off in the world films a copy of an item into a render texture
// that a raw image shows. Textures are cached per key so two buttons of one item share one rig and one texture.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cosmetics/UI3DRenderer.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace engine

// The camera of a preview rig (the rig template's root carries it).
class UI3DRendererCam : public engine::Component {
public:
    engine::Handle<engine::Camera> rendererCamera;

    // Spawns a copy of `goToSpawn` under the rig, in front of the camera, and points the camera at `texture`;
    // returns the copy (null with a log line when there is nothing to spawn).
    engine::SceneObject* Setup(engine::SceneObject* goToSpawn, std::shared_ptr<engine::RenderTexture> texture,
                               std::optional<engine::Vector3> spawnOffset = std::nullopt);
    // A rig going other than by ShopUI3DRenderer::Clear (its scene unloads) clears every preview.
    void OnDestroy() override;
};

// On an item template: where the preview camera stands for it, and how the copy is scaled and turned.
class UI3DRendererCamPositioning : public engine::Component {
public:
    engine::Vector3 cameraLocalOffset;
    engine::Vector3 cameraLocalRotation;  // Euler degrees
    engine::Vector3 goScale{1, 1, 1};
    engine::Vector3 goRot;  // world Euler degrees
    bool useScale = false;
    bool useRot = false;
};

// An object whose preview is a template of its own choosing (a shop entry's model, a food).
class UI3DRendItem : public engine::Component, public I_UI3DRendItem {
public:
    engine::TemplateRef goToRend;
    engine::SceneObject* GetGOToRend() override { return goToRend.Load(world()); }
};

// One preview slot on a panel.
class ShopUI3DRenderer : public engine::Component {
public:
    engine::Handle<engine::RawImage> rawImage;
    engine::TemplateRef camPrefab;
    engine::TemplateRef goToRend;
    bool setupOnStart = false;
    int renderTextureWidth = 128;
    int renderTextureHeight = 128;

    static constexpr float RigSpacing = 20;
    static constexpr float FirstRigX = -100;

    // Shows `key`'s cached texture (returns null), or makes a texture, spawns a rig 20 units past the last one and
    // films a copy of `goToRend` (returns the copy). An empty key always spawns and caches nothing.
    engine::SceneObject* Setup(engine::SceneObject* goToRend, const std::string& key,
                               std::optional<engine::Vector3> spawnOffset = std::nullopt);
    void SetRenderTextureSize(int width, int height);
    // Empties the cache, destroys every rig, restarts at x = -100, and takes the texture off every slot, so the
    // previews' framebuffers are freed once their panels let go.
    static void Clear();

    const std::shared_ptr<engine::RenderTexture>& texture() const { return texture_; }
    engine::SceneObject* camera() const { return camera_.Get(); }
    static int counter() { return counter_; }
    static int CachedTextures() { return static_cast<int>(textureCache_.size()); }
    static int LiveRigs();
    // Called by a rig going away: when the cache still lists it, its scene went under the cache, so the cache
    // clears, and the next preview is filmed at the first place again.
    static void RigDestroyed(engine::SceneObject& rig);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show(std::shared_ptr<engine::RenderTexture> texture);
    std::shared_ptr<engine::RenderTexture> texture_;
    engine::Handle<engine::SceneObject> camera_;
    static inline std::map<std::string, std::shared_ptr<engine::RenderTexture>> textureCache_;
    static inline std::vector<engine::Handle<engine::SceneObject>> cameraList_;
    static inline int counter_ = 0;
    static inline std::vector<engine::Handle<ShopUI3DRenderer>> slots_;
};

// On a shop button: previews the button's entry when the entry can be previewed, in place of its flat icon.
class Shop3dRend : public engine::Component {
public:
    engine::Handle<ShopUI3DRenderer> uI3DRenderer;

    // The preview copy, or null when the cache answered or the entry has no preview (then the flat icon stays
    // and the slot is hidden).
    engine::SceneObject* Setup();
    engine::SceneObject* Setup(int width, int height);
    engine::SceneObject* lastRendered() const { return lastRendered_.Get(); }

    // After the shop button (order 0) has shown its entry's icon, so hiding that icon sticks.
    int ExecutionOrder() const override { return 10; }
    void OnStart() override { Setup(); }
    // A panel opened again after its previews were cleared films them anew.
    void OnEnable() override;

private:
    engine::Handle<engine::SceneObject> lastRendered_;
    bool started_ = false;
};

// On a panel of previews: closing it (the object disabled) clears every preview.
class SkinShopCleanerEvent : public engine::Component {
public:
    void OnDisable() override { ShopUI3DRenderer::Clear(); }
};
