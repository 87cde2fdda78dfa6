// The real window path: the demo renders under a virtual X server, and the screenshot shows what the list says.
#include "app/render/DemoScene.h"
#include "app/render/FramePlan.h"
#include "app/render/OverlayBuilder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The shell's own lookup: the exit status is 0 only when xvfb-run is on the PATH. Both tests ask
// this first and return without a failure when it is missing.
bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A file that cannot be opened gives an empty string, so this can be used inside failure messages
// without a check of its own.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A decoded frame, four bytes a pixel, rows from the top. The pointer from at() goes into rgba, so
// it lasts only while that vector is unchanged, and the point must lie inside the frame: an empty
// image has no valid point.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Runs render-demo with `args` under a virtual X server and reads its frame; empty with the failure recorded.
Image DemoFrame(const std::string& args) {
    // The checks here are EXPECT, since gtest's ASSERT returns void and cannot be used in a
    // function with a result. After a failure the function therefore runs on, and callers must
    // check the size before they read a pixel.
    const std::filesystem::path demo = std::filesystem::path(RESTAURANT_BIN_DIR) / "render-demo";
    EXPECT_TRUE(std::filesystem::exists(demo)) << demo << " is missing: build the render-demo target";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("render-demo-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / "frame.png", out = dir / "out.txt";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 150 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                                demo.string() + "' " + args + " --screenshot '" + png.string() + "' > '" + out.string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    Image image;
    int channels = 0;
    // The picture is decoded only after a clean exit. Otherwise the pointer is null and width and
    // height keep their zeros, which is the empty image the caller sees.
    stbi_uc* pixels = status == 0 ? stbi_load(png.string().c_str(), &image.width, &image.height, &channels, 4) : nullptr;
    EXPECT_NE(pixels, nullptr) << "status " << status << ": " << ReadFile(out);
    if (pixels) image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    // Freeing null does nothing, so the failed case needs no branch.
    stbi_image_free(pixels);
    // Last, because the failure message above still reads the child's log from this directory.
    std::filesystem::remove_all(dir);
    return image;
}

// Compares bytes with a colour whose channels run from 0 to 1, each channel on its own and without
// alpha. With the default tolerance a channel of 0.2, which is 51, accepts 47 to 55.
bool Near(const std::uint8_t* p, engine::Color c, int tolerance = 4) {
    return std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
           std::abs(p[2] - c.b * 255) <= tolerance;
}

// Pixels of `r` whose colour `pred` accepts.
template <class Pred>
int Count(const Image& image, engine::Rect r, Pred pred) {
    // Edges are cut to whole pixels and the far ones are left out: x from 10.5 to 14.5 visits
    // columns 10 to 13. Rects that share an edge thus count no pixel twice. The rect must lie
    // inside the image.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (pred(image.at(x, y))) ++n;
    return n;
}

}  // namespace

// Launches the demo itself instead of going through DemoFrame, because the last check needs the
// child's printed output as well as its picture.
TEST(DemoScreenshot, ShowsTheSceneAndTheUiWhereTheDrawListPutsThem) {
    if (!HaveXvfbRun()) {
        // Machines without a virtual X server cannot run the window; the pure tests above still cover the logic.
        std::printf("note: xvfb-run not found; the window screenshot check was not run\n");
        return;
    }
    const std::filesystem::path demo = std::filesystem::path(RESTAURANT_BIN_DIR) / "render-demo";
    ASSERT_TRUE(std::filesystem::exists(demo)) << demo << " is missing: build the render-demo target";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("render-demo-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&dir)));
    std::filesystem::create_directories(dir);
    const std::filesystem::path png = dir / "frame.png", out = dir / "out.txt";
    // Leak checking stays off in the child: Mesa and D-Bus keep a few allocations until exit, outside our code.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 150 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                                demo.string() + "' --screenshot '" + png.string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // Kept in memory because the directory is removed long before the draw call check at the end
    // searches this text.
    const std::string output = ReadFile(out);
    ASSERT_EQ(status, 0) << output;

    Image image;
    int channels = 0;
    stbi_uc* pixels = stbi_load(png.string().c_str(), &image.width, &image.height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << output;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    std::filesystem::remove_all(dir);
    // The size is settled before any probe, since the coordinates below come from the scene's
    // constants and are not checked against the image.
    ASSERT_EQ(image.width, render::DemoScene::Width);
    ASSERT_EQ(image.height, render::DemoScene::Height);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const std::uint8_t* p = image.at(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u) << "a blank or flat frame";

    // The button's corners show its colour; its middle carries the white "广告" glyphs.
    const engine::Rect button = render::DemoScene::ButtonRect;
    const engine::Color c = render::DemoScene::ButtonColor;
    // The far sides use 7 where the near ones use 6 because xMax and yMax are one past the last
    // pixel. For a button from 100 to 150 the probes are columns 106 and 143, each six away from
    // the outermost columns, 100 and 149.
    for (auto [x, y] : {std::pair{button.x + 6, button.y + 6}, std::pair{button.xMax() - 7, button.y + 6},
                        std::pair{button.x + 6, button.yMax() - 7}, std::pair{button.xMax() - 7, button.yMax() - 7}}) {
        const std::uint8_t* p = image.at(static_cast<int>(x), static_cast<int>(y));
        EXPECT_NEAR(p[0], c.r * 255, 3) << x << "," << y;
        EXPECT_NEAR(p[1], c.g * 255, 3) << x << "," << y;
        EXPECT_NEAR(p[2], c.b * 255, 3) << x << "," << y;
    }
    // The threshold counts the bright bodies of the glyphs and leaves out edge pixels blended with
    // the button's colour.
    int white = 0;
    for (int y = static_cast<int>(button.y); y < static_cast<int>(button.yMax()); ++y)
        for (int x = static_cast<int>(button.x); x < static_cast<int>(button.xMax()); ++x) {
            const std::uint8_t* p = image.at(x, y);
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
        }
    EXPECT_GT(white, 300) << "no text on the button";
    // The upper bound rules out a button that is simply filled with white, which would pass the
    // check above.
    EXPECT_LT(white, static_cast<int>(button.width * button.height / 2));

    // The renderer's reported draw calls match the batches the same list plans to.
    engine::Log::Capture quiet;
    // The expected count is worked out here from the same steps: the scene's calls from the frame
    // plan, plus one for each batch of label and UI quads. With 12 scene calls, 1 label batch and
    // 3 UI batches the child must have printed 16.
    const render::DrawList list = render::DemoScene::Build();
    render::FramePlan plan;
    render::BuildFramePlan(list, plan);
    render::FontSystem fonts(render::LocateFonts());
    render::QuadBatcher labels, ui;
    render::BuildLabelQuads(list.labels, list.camera, render::DemoScene::Height, fonts, labels);
    render::BuildUiQuads(list.ui, fonts, 1, ui);
    const int expected = render::SceneDrawCalls(plan, list) + static_cast<int>(labels.batches().size() + ui.batches().size());
    // The newline is part of the search so that 16 does not match the start of 160.
    EXPECT_NE(output.find("draw calls: " + std::to_string(expected) + "\n"), std::string::npos) << output;
}

// One frame serves all the checks; the expected places and colours come from the StyleScene
// constants, so a change of layout there moves the probes along with it.
TEST(DemoScreenshot, DrawsTextStylesSpriteShapesAndTheUiOverWorldLabels) {
    if (!HaveXvfbRun()) {
        std::printf("note: xvfb-run not found; the window screenshot check was not run\n");
        return;
    }
    namespace S = render::StyleScene;
    const Image image = DemoFrame("--styles");
    // Also the guard for a failed run: DemoFrame then returns a 0 x 0 image, and stopping here
    // keeps the counts below from indexing an empty vector.
    ASSERT_EQ(image.width, render::DemoScene::Width);
    ASSERT_EQ(image.height, render::DemoScene::Height);
    const auto background = [](const std::uint8_t* p) { return Near(p, S::Background); };
    // Ink is whatever differs from the background, so soft glyph edges count too.
    const auto ink = [&](const std::uint8_t* p) { return !background(p); };
    const auto white = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // Red is judged by proportion, so darker edge pixels still count: 180, 60, 60 passes and 180,
    // 100, 60 does not. No pixel can be both red and white, as white needs green above 200 and red
    // needs it below half of the red byte.
    const auto red = [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 0.5f * p[0] && p[2] < 0.5f * p[0]; };

    // Bold is drawn from the bold face: the same words cover clearly more pixels.
    const int regular = Count(image, S::RegularText, ink), bold = Count(image, S::BoldText, ink);
    // A floor for the regular text, so the ratio below is not taken from a nearly empty rect. With
    // 4000 regular pixels, bold needs more than 5000.
    EXPECT_GT(regular, 2000);
    EXPECT_GT(bold, regular * 5 / 4) << "regular " << regular << ", bold " << bold;
    // No tag is drawn: the ink ends where six ideographs end.
    const float wordsEnd = S::RegularText.x + 6 * S::TextSize + 6;
    for (engine::Rect r : {S::BoldText, S::ColorText})
        EXPECT_EQ(Count(image, {wordsEnd, r.y, r.xMax() - wordsEnd, r.height}, ink), 0) << r.y;

    // The <color> run has its colour, the rest the text's white.
    const engine::Rect run{S::ColorText.x, S::ColorText.y, 4 * S::TextSize, S::ColorText.height};
    // The run is the first four ideographs and the rest the last two, the six counted above. The
    // zero counts in both directions show that the colour starts and stops exactly at the tags.
    const engine::Rect rest{run.xMax(), S::ColorText.y, 2 * S::TextSize, S::ColorText.height};
    EXPECT_GT(Count(image, run, red), 1000);
    EXPECT_EQ(Count(image, run, white), 0);
    EXPECT_GT(Count(image, rest, white), 300);
    EXPECT_EQ(Count(image, rest, red), 0);
    // The red test accepts a whole range of shades, so this looks for one pixel within 3 of the
    // run's real colour, as found inside a stroke. Both loops stop at the first hit.
    const std::uint8_t* solid = nullptr;
    for (int x = static_cast<int>(run.x); x < run.xMax() && !solid; ++x)
        for (int y = static_cast<int>(run.y); y < run.yMax() && !solid; ++y)
            if (Near(image.at(x, y), S::RunColor, 3)) solid = image.at(x, y);
    EXPECT_NE(solid, nullptr) << "no pixel of exactly the run's colour";

    // Shapes: the corners of the round ones and of the rounded rect stay background.
    const auto corners = [&](engine::Rect r, float inset) {
        // Counts how many of the four corner probes show background, so 4 means that no corner is
        // filled. The extra 1 on the far sides makes up for their exclusive edges.
        int n = 0;
        for (auto [x, y] : {std::pair{r.x + inset, r.y + inset}, std::pair{r.xMax() - inset - 1, r.y + inset},
                            std::pair{r.x + inset, r.yMax() - inset - 1}, std::pair{r.xMax() - inset - 1, r.yMax() - inset - 1}})
            n += background(image.at(static_cast<int>(x), static_cast<int>(y)));
        return n;
    };
    const auto whiteAt = [&](float x, float y) { return white(image.at(static_cast<int>(x), static_cast<int>(y))); };
    // A point 12 in from both sides is outside a circle only when the radius is above about 41. At
    // radius 50 it lies 38 * 1.41 = 53.7 from the centre, outside; at 30 it lies 25.5 away,
    // inside. Shrinking the shapes needs a smaller inset.
    EXPECT_EQ(corners(S::Circle, 12), 4);
    EXPECT_TRUE(whiteAt(S::Circle.center().x, S::Circle.center().y));
    EXPECT_TRUE(whiteAt(S::Circle.x + 3, S::Circle.center().y));  // the edge reaches the rect's sides
    EXPECT_EQ(corners(S::Ring, 12), 4);
    EXPECT_TRUE(background(image.at(static_cast<int>(S::Ring.center().x), static_cast<int>(S::Ring.center().y))));
    // The middle of the stroke, on the left and then at the bottom. With the background probe 4
    // pixels past the stroke's inner edge, this pins the ring's width as well as its place.
    EXPECT_TRUE(whiteAt(S::Ring.x + S::RingWidth / 2, S::Ring.center().y));
    EXPECT_TRUE(whiteAt(S::Ring.center().x, S::Ring.yMax() - S::RingWidth / 2));
    EXPECT_TRUE(background(image.at(static_cast<int>(S::Ring.x + S::RingWidth + 4), static_cast<int>(S::Ring.center().y))));
    // Two probes bracket the corner's arc: 4 pixels in must be outside it and 14 in must be
    // inside. With a radius of 24 they lie 28.3 and 14.1 from the arc's centre. The pair works for
    // radii from about 14 to 47.
    EXPECT_EQ(corners(S::Rounded, 4), 4);
    EXPECT_TRUE(whiteAt(S::Rounded.x + S::CornerRadius, S::Rounded.y + 2));  // straight edges reach the rect
    EXPECT_TRUE(whiteAt(S::Rounded.x + 2, S::Rounded.y + S::CornerRadius));
    EXPECT_TRUE(whiteAt(S::Rounded.x + 14, S::Rounded.y + 14));  // inside the corner's arc

    // The UI panel covers the world label: not one label pixel shows through it, beside it the label shows.
    const int panelPixels = static_cast<int>(S::Panel.width * S::Panel.height);
    EXPECT_EQ(Count(image, S::Panel, [](const std::uint8_t* p) { return Near(p, S::PanelColor, 3); }), panelPixels);
    // The part of the label to the right of the panel. It shows that the label was really drawn;
    // without it, a missing label would pass the panel check too.
    const engine::Rect uncovered{S::Panel.xMax(), S::LabelRect.y, S::LabelRect.xMax() - S::Panel.xMax(),
                                 S::LabelRect.height};
    // The wide tolerance lets glyph pixels partly blended with the background count as label.
    EXPECT_GT(Count(image, uncovered, [](const std::uint8_t* p) { return Near(p, S::LabelColor, 40); }), 300);
}
