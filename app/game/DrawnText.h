// What the window would draw as text in one frame, read without a GPU: each string with where it lands on screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/game/SceneRenderer.h"
#include "app/render/DrawList.h"
#include "engine/core/Math.h"

namespace app {

struct DrawnText {
    std::string text;    // as a reader sees it: rich-text tags taken out (what the window styles and never shows)
    std::string markup;  // the string as the game set it, tags and all
    // Window pixels, origin top-left, y down. A screen-space text reports its widget's rect; a world label the
    // box its glyphs would cover, estimated from an em-based width (see DrawnTextWidth).
    engine::Rect screenRect;
    std::optional<engine::Vector3> world;  // world labels only
    float emPixels = 0;                    // the text's em height on screen
    bool inFront = true;                   // world labels: in front of the camera's near plane
    bool onScreen = false;                 // the rect overlaps the window (and, for labels, is in front)
    bool screenSpace = false;
};

// Width of `text`'s longest line in em units: a CJK character or an emoji is one em, anything else 0.55 em. The
// fonts' own advances are within about 10 % of this for the game's texts; it is what the window's fonts would
// give without loading them, so headless tests need no FreeType. `text` is taken as drawn (no markup); the rects
// of ReadDrawnTexts also count <size> runs at their own size.
float DrawnTextWidth(const std::string& text);

// Every label and screen-space text of `list` (as ExtractScene made it for `view`), in draw order: labels first,
// then the UI texts.
std::vector<DrawnText> ReadDrawnTexts(const render::DrawList& list, const SceneView& view);
// ExtractScene, then ReadDrawnTexts.
std::vector<DrawnText> ReadDrawnTexts(engine::World& world, const SceneView& view);

// The frame as JSON: the view size, counts of meshes, labels, billboards and UI commands, and every text as
// {text, markup, rect:[x,y,w,h], world:[x,y,z]|null, em, inFront, onScreen, space:"screen"|"world"}.
nlohmann::json DrawListJson(const render::DrawList& list, const SceneView& view);

}  // namespace app
