// Reading a frame's texts the way the renderer lays them out, without fonts or GL.
#include "app/game/DrawnText.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/render/RichText.h"

namespace app {

namespace {

using engine::Rect;
using engine::Vector3;

// One code point from a UTF-8 lead byte on; a damaged sequence counts as one narrow character.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow, and each adds six bits. "第" is E7 AC
    // AC: E7 gives 7 and two more bytes, then 0x1EC, then 0x7B2C. A stray continuation byte gets
    // extra = 0 and comes back as its own value, which counts as narrow.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed: i stays on it and the next call reads it as a new
        // character, so a newline after a cut sequence still ends its line.
        if ((c & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

// The CJK blocks start at 0x2E80 and the main emoji blocks lie above it, while Latin letters and
// digits lie far below.
float CharWidth(char32_t cp) { return cp >= 0x2E80 ? 1.0f : 0.55f; }

// The block a text's runs would cover, in ems of the text's own size: the widest line, and the lines' heights
// (1.2 em each, or 1.2 of their largest run). `emPerTagUnit` turns a <size=N> into ems.
struct Extent {
    float width = 0, height = 0;
};
Extent MeasureRuns(const render::RichText& rich, float emPerTagUnit) {
    Extent e;
    float line = 0, lineEm = 0;
    // Closes the current line. A line without characters has lineEm 0 and still takes 1.2 em of
    // height, so blank lines push the block's height up.
    const auto endLine = [&] {
        e.width = std::max(e.width, line);
        e.height += 1.2f * (lineEm > 0 ? lineEm : 1.0f);
        line = lineEm = 0;
    };
    // The line's width and largest em live outside this loop, because a change of run does not end
    // a line; only a newline does.
    for (const render::RichRun& run : rich.runs) {
        // With an authored size of 24 the unit is 1/24, so a run of size 36 counts 1.5 em per wide
        // character. A run without a size, or a label without a usable unit, falls back to 1 em.
        const float em = run.size > 0 && emPerTagUnit > 0 ? run.size * emPerTagUnit : 1.0f;
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t cp = NextCodePoint(run.text, i);
            if (cp == U'\n') {
                endLine();
                continue;
            }
            line += CharWidth(cp) * em;
            lineEm = std::max(lineEm, em);
        }
    }
    // The last line has no newline of its own to close it. For the same reason an empty text
    // measures 0 wide and 1.2 em high.
    endLine();
    return e;
}

// Rects without area are refused first, so a text with no extent never counts as visible even when
// its point lies inside the window.
bool OnWindow(const Rect& r, const SceneView& view) {
    return r.width > 0 && r.height > 0 && r.Overlaps(Rect(0, 0, static_cast<float>(view.width),
                                                          static_cast<float>(view.height)));
}

DrawnText FromLabel(const render::Label& label, const render::Camera& camera, const SceneView& view) {
    DrawnText t;
    const render::RichText rich = render::ParseRichText(label.text);
    t.text = rich.plain;
    t.markup = label.text;
    // Size tags are written in the label's authored units, so those come first; label.size stands
    // in when no authored size is set.
    const float tagUnit = label.authoredSize > 0 ? label.authoredSize : label.size;
    const Extent extent = MeasureRuns(rich, tagUnit > 0 ? 1.0f / tagUnit : 0.0f);
    t.world = label.position;
    const engine::Matrix4x4 viewProj = camera.projection * camera.view;
    float clip[4];
    viewProj.MultiplyPoint4(label.position, clip);
    t.inFront = clip[3] > 1e-4f;
    // Everything below divides by clip[3], which is zero or negative at or behind the eye and
    // would blow up or mirror the position. Such a label keeps its text and world position, while
    // its rect stays empty, emPixels 0 and onScreen false.
    if (!t.inFront) return t;
    // The same scale the renderer uses: clip y spans 2 over the viewport height.
    const float pixelsPerUnit = camera.projection.at(1, 1) * static_cast<float>(view.height) * 0.5f / clip[3];
    t.emPixels = label.size * pixelsPerUnit;
    const float cx = (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(view.width);
    // Clip y points up and window y points down, hence the subtraction. With a height of 720 and a
    // normalised y of 0.5 this gives (0.5 - 0.25) * 720 = 180, in the upper half.
    const float cy = (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(view.height);
    float w = extent.width * t.emPixels;
    float h = extent.height * t.emPixels;
    if (!label.faceCamera) {
        // A label lying in a plane: project its block's corners and keep their bounds.
        const Vector3 right = label.rotation * Vector3::right(), up = label.rotation * Vector3::up();
        // Half extents in world units: the block's ems times the label's size. The pixel scale is
        // not used here because each corner gets its own perspective division.
        const float hw = extent.width * label.size * 0.5f;
        const float hh = extent.height * label.size * 0.5f;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                float c[4];
                viewProj.MultiplyPoint4(label.position + right * (sx * hw) + up * (sy * hh), c);
                // Corners at or behind the eye have no window position and are left out, so the
                // bounds cover only the corners in front.
                if (c[3] <= 1e-4f) continue;
                const float px = (c[0] / c[3] * 0.5f + 0.5f) * static_cast<float>(view.width);
                const float py = (0.5f - c[1] / c[3] * 0.5f) * static_cast<float>(view.height);
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
        // The bounds start inverted at +-1e30, so this holds as soon as one corner has been
        // counted.
        if (x1 >= x0) {
            t.screenRect = Rect(x0, y0, x1 - x0, y1 - y0);
            t.onScreen = OnWindow(t.screenRect, view);
            return t;
        }
    }
    t.screenRect = Rect(cx - w * 0.5f, cy - h * 0.5f, w, h);
    // The renderer skips labels smaller than 2 pixels.
    t.onScreen = t.emPixels >= 2.0f && OnWindow(t.screenRect, view);
    return t;
}

}  // namespace

// Sums the widths per line and keeps the largest: "第1关" gives 1 + 0.55 + 1 = 2.55.
float DrawnTextWidth(const std::string& text) {
    float best = 0, line = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp == U'\n') {
            best = std::max(best, line);
            line = 0;
            continue;
        }
        line += CharWidth(cp);
    }
    // The last line ends without a newline, so it has not been compared yet.
    return std::max(best, line);
}

std::vector<DrawnText> ReadDrawnTexts(const render::DrawList& list, const SceneView& view) {
    std::vector<DrawnText> out;
    // A text that is only tags draws nothing, so it is not read either.
    for (const render::Label& label : list.labels)
        if (DrawnText t = FromLabel(label, list.camera, view); !t.text.empty()) out.push_back(std::move(t));
    for (const render::UiCommand& cmd : list.ui) {
        // The UI list holds commands of several kinds; get_if gives null for those that are not
        // text.
        const auto* ui = std::get_if<render::UiText>(&cmd);
        if (!ui || ui->text.empty()) continue;
        DrawnText t;
        t.text = render::PlainText(ui->text);
        // Tested again after the tags are taken out, since markup alone is not empty but shows
        // nothing.
        if (t.text.empty()) continue;
        t.markup = ui->text;
        t.screenRect = ui->rect;
        t.emPixels = ui->fontSize;
        t.screenSpace = true;
        t.onScreen = OnWindow(ui->rect, view);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<DrawnText> ReadDrawnTexts(engine::World& world, const SceneView& view) {
    render::DrawList list;
    ExtractScene(world, view, list);
    return ReadDrawnTexts(list, view);
}

// The labels and ui counts come from the raw list, so together they can exceed the number of
// entries in texts: commands other than text and texts made only of tags are counted but not
// listed.
nlohmann::json DrawListJson(const render::DrawList& list, const SceneView& view) {
    nlohmann::json texts = nlohmann::json::array();
    for (const DrawnText& t : ReadDrawnTexts(list, view)) {
        nlohmann::json j = {
            {"text", t.text},
            {"markup", t.markup},
            {"rect", {t.screenRect.x, t.screenRect.y, t.screenRect.width, t.screenRect.height}},
            {"world", t.world ? nlohmann::json{t.world->x, t.world->y, t.world->z} : nlohmann::json(nullptr)},
            {"em", t.emPixels},
            {"inFront", t.inFront},
            {"onScreen", t.onScreen},
            {"space", t.screenSpace ? "screen" : "world"},
        };
        texts.push_back(std::move(j));
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object,
    // while the plain number lists used for rect and world above become arrays.
    return {
        {"width", view.width},   {"height", view.height},
        {"meshes", list.meshes.size()}, {"labels", list.labels.size()},
        {"billboards", list.billboards.size()}, {"ui", list.ui.size()},
        {"texts", std::move(texts)},
    };
}

}  // namespace app
