// Scene to draw list: what the main camera sees, world labels, particles, then the screen-space canvases.
#pragma once

#include <functional>

#include "app/render/DrawList.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Texture;
class World;
}  // namespace engine

namespace app {

// A texture of the scene (a sprite's or a raw image's) as the renderer knows it; 0 when it has none.
using TextureResolver = std::function<render::TextureId(const engine::Texture&)>;

struct SceneView {
    int width = 540, height = 960;  // window pixels; engine screen points are scaled onto them
    TextureResolver textures;       // empty: textured sprites draw as their plain shape
    engine::Vector2 shake;          // the whole picture moves by this many window pixels (x right, y down)
};

// Clears `out` and fills it from `world` after its frame:
// - the camera: the first main camera (tag "MainCamera", enabled, active, not drawing into a texture), else the
//   enabled camera of lowest depth; with none, a default view of the origin from above and behind;
// - every visible MeshRenderer whose layer the camera's culling mask holds, with its colour and blob shadow;
// - TextLabel3D components on active objects, as labels;
// - the live particles of every active particle system, as billboards;
// - UI in the UI system's draw order: screen-space images (fills, sprites' shapes and glyphs), raw images and
//   texts become UI commands with canvas-group alpha applied; world-space texts become labels and world-space
//   images thin boxes.
void ExtractScene(engine::World& world, const SceneView& view, render::DrawList& out);

// Clears `out` and fills it with what `camera` sees for its target texture (sized and shaped like the texture):
// the meshes on its culling mask that can fall in its view (bounding spheres against its frustum), particles and
// world labels on the mask, cleared to its background colour (alpha kept); no UI.
void ExtractCameraView(engine::World& world, const engine::Camera& camera, render::DrawList& out);

}  // namespace app
