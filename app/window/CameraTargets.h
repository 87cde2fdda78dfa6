// The window's render textures: every camera with a target texture draws into an offscreen framebuffer of its own
// before the frame, and raw images show that framebuffer's picture.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/render/DrawList.h"
#include "app/render/Renderer.h"

namespace engine {
class RenderTexture;
class World;
}  // namespace engine

namespace app {

class CameraTargets {
public:
    explicit CameraTargets(render::Renderer& renderer) : renderer_(renderer) {}
    ~CameraTargets();
    CameraTargets(const CameraTargets&) = delete;
    CameraTargets& operator=(const CameraTargets&) = delete;

    // Releases the framebuffers of render textures the game let go of, then draws every enabled, active camera
    // with a target texture (and takes its pending Render() requests): a framebuffer is made the first time a
    // texture is drawn into, at the texture's size, and remade when that size changes. A camera whose view is the
    // same as the last one it drew (same camera, meshes, labels, particles) is not drawn again: its picture is
    // already in the texture, and on software GL every offscreen pass costs a flush of its own.
    void Render(engine::World& world);
    // The renderer's picture of `texture`; 0 until a camera has drawn into it.
    render::TextureId Find(const engine::RenderTexture& texture) const;
    int count() const { return static_cast<int>(targets_.size()); }
    // Offscreen passes drawn by the last Render().
    int drawnLastFrame() const { return drawn_; }

private:
    struct Target {
        std::weak_ptr<engine::RenderTexture> texture;
        render::TextureId id = 0;
        std::uint64_t view = 0;  // signature of the view last drawn into it
    };
    render::Renderer& renderer_;
    render::DrawList list_;
    int drawn_ = 0;
    // By the texture's address; the weak pointer tells a live texture from a new one at a freed address.
    std::unordered_map<const engine::RenderTexture*, Target> targets_;
};

}  // namespace app
