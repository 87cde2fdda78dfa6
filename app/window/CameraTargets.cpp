// Offscreen passes for cameras that draw into textures, and the release of the ones the game dropped.
#include "app/window/CameraTargets.h"

#include "app/game/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "engine/view/ViewSystem.h"

namespace app {

CameraTargets::~CameraTargets() {
    for (const auto& [key, target] : targets_) renderer_.DestroyTexture(target.id);
}

void CameraTargets::Render(engine::World& world) {
    // A texture is released with its last holder (the camera, the raw image, a cache): its framebuffer goes the
    // same frame, so closing a panel of previews gives the memory back at once.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.texture.expired()) {
            renderer_.DestroyTexture(it->second.id);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    const auto* vs = world.FindSystem<engine::ViewSystem>();
    if (!vs) return;
    // A copy: nothing here changes the list, but a camera list must never be walked while it could change.
    const std::vector<engine::Camera*> cameras = vs->cameras();
    for (engine::Camera* camera : cameras) {
        camera->TakeRenderRequests();
        const std::shared_ptr<engine::RenderTexture>& texture = camera->targetTexture;
        if (!texture || texture->width <= 0 || texture->height <= 0) continue;
        Target& target = targets_[texture.get()];
        if (target.texture.lock() != texture) {
            // A freed texture's address taken by a new one: its old picture must not show.
            if (target.id) renderer_.DestroyTexture(target.id);
            target = {texture, 0};
        }
        ExtractCameraView(world, *camera, list_);
        target.id = renderer_.RenderToTexture(list_, texture->width, texture->height, target.id);
        texture->rendererId = target.id;
        texture->renderedFrame = world.time().frameCount;
    }
}

render::TextureId CameraTargets::Find(const engine::RenderTexture& texture) const {
    auto it = targets_.find(&texture);
    if (it == targets_.end() || it->second.texture.lock().get() != &texture) return 0;
    return it->second.id;
}

}  // namespace app
