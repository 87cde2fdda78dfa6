// Canvases: the root of a UI tree, drawn over the screen (scaled from a 1080 x 1920 portrait reference) or placed in
// the world; their sort order decides which one is on top.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class World;

enum class RenderMode {
    ScreenSpaceOverlay,
    // Laid out and hit like an overlay; worldCamera is kept for the game's own conversions.
    ScreenSpaceCamera,
    WorldSpace,
};

// How a screen-space canvas turns reference units into pixels. Expand (the default) takes the smaller of the two
// ratios, so the whole 1080 x 1920 reference area fits on any screen; MatchWidthOrHeight blends the width and height
// ratios in log space by matchWidthOrHeight (0 width, 1 height); Shrink takes the larger ratio.
enum class ScaleMode { ConstantPixelSize, MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top and is hit first. Ties go by creation order (later on top).
    int sortingOrder = 0;
    // A canvas inside another one draws with its parent unless it overrides sorting.
    bool overrideSorting = false;
    // World space: the camera for hit tests (the main camera when none).
    Handle<Camera> worldCamera;

    ScaleMode scaleMode = ScaleMode::Expand;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;

    // Reference units to pixels for a screen-space root canvas; 1 for world space and nested canvases.
    float scaleFactor() const;
    bool isRootCanvas() const;
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    Canvas* rootCanvas();
    // The camera that sees a world-space canvas; null for screen space.
    Camera* eventCamera() const;
    uint64_t creationSeq() const { return creationSeq_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationSeq_ = 0;
};

// A screen-space canvas object (with its RectTransform) at the root of the active scene.
Canvas* CreateCanvas(World& world, std::string name, int sortingOrder = 0);

}  // namespace engine
