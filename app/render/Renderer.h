// Draws a DrawList with OpenGL ES 3.0: instanced primitives, blob shadows, billboards, labels, then the UI.
#pragma once

#include "app/render/DrawList.h"
#include "app/render/FontSystem.h"
#include "app/render/FramePlan.h"
#include "app/render/QuadBatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

// Draw calls of the last frame, by pass.
struct FrameStats {
    int meshCalls = 0, shadowCalls = 0, billboardCalls = 0, labelCalls = 0, uiCalls = 0;
    int instances = 0;
    int total() const { return meshCalls + shadowCalls + billboardCalls + labelCalls + uiCalls; }
};

// Where a frame goes: the default framebuffer at `width` x `height` drawable pixels, and how many of them one
// window pixel (the unit of UI commands) covers.
struct RenderTarget {
    int width = 0, height = 0;
    float uiScale = 1.0f;
};

class Renderer {
public:
    // Needs the caller's GL ES 3 context current (Window makes one), from creation until destruction. Null, with
    // the reason logged, when shaders fail to build; missing fonts only lose text.
    static std::unique_ptr<Renderer> Create(const FontFiles& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const DrawList& list, const RenderTarget& target);

    // Renders `list` (3D and UI, UI in texture pixels) into a texture of its own, for item pictures; the clear
    // colour's alpha is kept, so a clear of alpha 0 gives a cut-out. Reuses `reuse` when it has the same size.
    // Returns 0 when the framebuffer cannot be made.
    TextureId RenderToTexture(const DrawList& list, int width, int height, TextureId reuse = 0);

    // Straight-alpha RGBA rows, top row first. 0 when the size is invalid.
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba);
    // PNG or JPEG through stb_image; 0 with a logged error when the file cannot be read.
    TextureId LoadTexture(const std::string& path);
    void DestroyTexture(TextureId id);
    // GL textures and framebuffers the renderer holds for sprites, pictures and render targets (not its own atlases).
    int LiveTextures() const { return static_cast<int>(textures_.size()); }
    int LiveFramebuffers() const;
    // RGBA rows (premultiplied, first row first) of a RenderToTexture target; empty for any other id.
    std::vector<std::uint8_t> ReadRenderTarget(TextureId id);

    float MeasureText(std::string_view utf8, float sizePx);
    FontSystem& fonts() { return fonts_; }
    const FrameStats& lastFrameStats() const { return stats_; }

private:
    explicit Renderer(const FontFiles& fonts);
    bool Init();
    void DrawFrame(const DrawList& list, int width, int height, float uiScale, bool flipY);
    void DrawMeshes(const float* viewProj, bool translucent);
    void DrawShadows(const float* viewProj);
    void DrawBillboards(const DrawList& list, const float* viewProj);
    int DrawQuads(const QuadBatcher& quads, const float* matrix, int targetHeight, bool flipY);
    void UploadAtlases();
    unsigned BindColorTexture(const ColorTexture& texture);

    struct Gl;
    std::unique_ptr<Gl> gl_;
    FontSystem fonts_;
    FramePlan plan_;
    QuadBatcher labelQuads_, uiQuads_;
    FrameStats stats_;
    struct Texture {
        unsigned name = 0;
        int width = 0, height = 0;
        unsigned framebuffer = 0, depth = 0;  // set for RenderToTexture targets
    };
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextTexture_ = 1;
    std::vector<TextureId> reportedMissing_;
};

}  // namespace render
