// Offscreen passes for cameras that draw into textures, and the release of the ones the game dropped.
#include "app/window/CameraTargets.h"

#include <string>

#include "app/game/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "engine/view/ViewSystem.h"

namespace app {

namespace {

// FNV-1a over everything a view's picture depends on; a changed picture changes it.
class Signature {
public:
    void Add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    void Add(float f) { Add(&f, sizeof f); }
    void Add(bool b) { Add(b ? 1.0f : 0.0f); }
    void Add(const engine::Vector3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const engine::Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const engine::Quaternion& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
    void Add(const engine::Matrix4x4& m) { Add(m.m, sizeof m.m); }
    void Add(const std::string& s) { Add(s.data(), s.size()), Add(static_cast<float>(s.size())); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t SignatureOf(const render::DrawList& list, int width, int height) {
    Signature s;
    s.Add(static_cast<float>(width)), s.Add(static_cast<float>(height));
    s.Add(list.camera.view), s.Add(list.camera.projection), s.Add(list.camera.clearColor);
    s.Add(list.light.direction), s.Add(list.light.color), s.Add(list.light.intensity), s.Add(list.light.ambient);
    s.Add(list.light.blobShadowOpacity);
    s.Add(static_cast<float>(list.meshes.size()));
    for (const render::MeshInstance& m : list.meshes) {
        s.Add(static_cast<float>(m.kind)), s.Add(m.world), s.Add(m.color), s.Add(m.castsBlobShadow);
    }
    s.Add(static_cast<float>(list.labels.size()));
    for (const render::Label& l : list.labels) {
        s.Add(l.text), s.Add(l.position), s.Add(l.size), s.Add(l.color), s.Add(l.faceCamera), s.Add(l.rotation);
        s.Add(l.bold), s.Add(l.authoredSize);
    }
    s.Add(static_cast<float>(list.billboards.size()));
    for (const render::Billboard& b : list.billboards) s.Add(b.position), s.Add(b.size), s.Add(b.color);
    return s.value();
}

}  // namespace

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
    drawn_ = 0;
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
        const std::uint64_t view = SignatureOf(list_, texture->width, texture->height);
        if (target.id && view == target.view) continue;
        target.id = renderer_.RenderToTexture(list_, texture->width, texture->height, target.id);
        target.view = view;
        texture->rendererId = target.id;
        texture->renderedFrame = world.time().frameCount;
        ++drawn_;
    }
}

render::TextureId CameraTargets::Find(const engine::RenderTexture& texture) const {
    auto it = targets_.find(&texture);
    if (it == targets_.end() || it->second.texture.lock().get() != &texture) return 0;
    return it->second.id;
}

}  // namespace app
