// One frame as plain data: the scene fills it, the renderer reads it; nothing here touches GL.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace render {

// Unit shapes in their local space (y up), sized like the usual engine primitives so authored scales carry over:
// Box 1 x 1 x 1 centred; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2, centred; Cone base diameter 1,
// height 1, base at y = -0.5, tip at y = +0.5; Plane 10 x 10 in xz at y = 0, seen from above only.
enum class PrimitiveKind : std::uint8_t { Box, Cylinder, Sphere, Capsule, Cone, Plane };
inline constexpr int PrimitiveKindCount = 6;

// Renderer-owned texture (sprites, item pictures); 0 means none. Made with Renderer::CreateTexture.
using TextureId = std::uint32_t;

struct Camera {
    engine::Matrix4x4 view;        // world to view space (left-handed, +z into the screen): the camera's inverse TRS
    engine::Matrix4x4 projection;  // view to clip, e.g. Matrix4x4::Perspective
    engine::Color clearColor{0.55f, 0.78f, 0.95f, 1.0f};
};

struct DirectionalLight {
    engine::Vector3 direction{0.35f, -1.0f, 0.55f};  // the way the light travels; need not be normalised
    engine::Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.75f;
    engine::Color ambient{0.45f, 0.47f, 0.52f, 1.0f};
    float blobShadowOpacity = 0.38f;  // darkness of a blob right under a grounded instance
};

// Alpha below 1 draws the instance in a second, blended pass of its kind (back to front within the kind).
struct MeshInstance {
    PrimitiveKind kind = PrimitiveKind::Box;
    engine::Matrix4x4 world;
    engine::Color color = engine::Color::white();
    bool castsBlobShadow = false;
};

// World-space text. `size` is the em height in world units; the text block is centred on `position`.
// Facing the camera by default; otherwise the text lies in the xy plane of `rotation` (reading along +x, up +y).
struct Label {
    std::string text;  // UTF-8, '\n' starts a new line; rich-text tags (RichText.h) style runs and are not drawn
    engine::Vector3 position;
    float size = 0.5f;
    engine::Color color = engine::Color::white();
    bool faceCamera = true;
    engine::Quaternion rotation;
    bool bold = false;       // the whole label; <b> runs are bold either way
    float authoredSize = 0;  // `size` in the unit <size=N> tags use (the label's fontSize); 0: N is in world units
};

// A camera-facing soft round particle; `size` is its diameter in world units.
struct Billboard {
    engine::Vector3 position;
    float size = 0.2f;
    engine::Color color = engine::Color::white();
};

// ---- 2D overlay, drawn in list order over everything. Window pixels, origin top-left, y down. ----

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct UiRect {
    engine::Rect rect;
    engine::Color color = engine::Color::white();
};

// How much of an image shows. Horizontal grows from the left (right when reversed), Vertical from the bottom (top
// when reversed), Radial360 clockwise from twelve o'clock (counter-clockwise when reversed).
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// The outline an image is cut to; the shape's own edge is anti-aliased. Fills cut the shape like the rect.
enum class ImageShape : std::uint8_t { Rect, RoundedRect, Circle, Ring };

struct UiImage {
    engine::Rect rect;
    engine::Color color = engine::Color::white();  // multiplies the texture; the whole colour when there is none
    TextureId texture = 0;
    engine::Rect uv{0, 0, 1, 1};  // texture sub-rect, v = 0 at the image's top row
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  // clamped to 0..1
    bool fillReverse = false;
    // Without a texture; a textured image is its picture's rect.
    ImageShape shape = ImageShape::Rect;  // Circle and Ring fill the rect's ellipse
    float cornerRadius = 0;               // RoundedRect, window pixels (at most half the shorter side)
    float ringWidth = 0;                  // Ring: the band's width in window pixels, inward from the ellipse
};

struct UiText {
    std::string text;  // UTF-8; '\n' breaks lines; emoji come from the colour emoji font; rich-text tags style runs
    engine::Rect rect;
    float fontSize = 24.0f;  // em size in window pixels
    engine::Color color = engine::Color::white();  // a <color> run keeps its own rgb, its alpha times this alpha
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;  // break lines to fit rect.width (between words, or between any two CJK characters)
    bool bold = false;       // the whole text; <b> runs are bold either way
    float authoredSize = 0;  // fontSize in the unit <size=N> tags use (canvas units); 0: N is in window pixels
};

// One emoji or glyph, as large as fits inside `rect` and centred there. Colour emoji are multiplied by `color`,
// monochrome glyphs are drawn in it.
struct UiIcon {
    std::string glyph;  // UTF-8 of one character, e.g. "🍔"; only the first character is used
    engine::Rect rect;
    engine::Color color = engine::Color::white();
};

// Restricts the commands after it to `rect` until the next UiClip; a rect with no area turns clipping off.
struct UiClip {
    engine::Rect rect;
};

using UiCommand = std::variant<UiRect, UiImage, UiText, UiIcon, UiClip>;

struct DrawList {
    Camera camera;
    DirectionalLight light;
    std::vector<MeshInstance> meshes;
    std::vector<Label> labels;
    std::vector<Billboard> billboards;
    std::vector<UiCommand> ui;

    // Empties every list but keeps camera and light, so a frame can be refilled without reallocating.
    void Clear() {
        meshes.clear();
        labels.clear();
        billboards.clear();
        ui.clear();
    }
};

}  // namespace render
