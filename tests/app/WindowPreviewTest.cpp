// The window draws the shop's live 3D previews: each preview camera fills an offscreen framebuffer with a picture
// of its model, raw images show it, and closing the shop gives every framebuffer back. Runs itself again under
// a virtual X server when there is no display.
#include "app/window/WindowGame.h"

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/view/Texture.h"
#include "cosmetics/ShopUI3DRenderer.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/Skins.h"
#include "shop/ShopManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void Play(app::WindowGame& game, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) {
        game.PumpEvents();
        game.Frame(1.0f / 30);
    }
}

// Runs this test binary again under a virtual X server, filtered to one test.
void RunUnderXvfb(const std::string& test) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        std::printf("note: xvfb-run not found; %s was not run\n", test.c_str());
        return;
    }
    const std::string self = (fs::path(RESTAURANT_BIN_DIR) / "test_app").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 240 xvfb-run -a -s \"-screen 0 1280x1024x24\" '" +
                                self + "' --gtest_filter=" + test;
    ASSERT_EQ(std::system(command.c_str()), 0) << test << " failed under Xvfb (its output is above)";
}

std::unique_ptr<app::WindowGame> OpenGame(const testsupport::TempDir& temp) {
    const std::string data = "--data-dir=" + (temp.path() / "data").string();
    const char* argv[] = {"test", data.c_str()};
    app::WindowGameOptions options;
    options.offline = true;
    options.hidden = true;
    std::string error;
    auto game = app::WindowGame::Open(options, 2, argv, error);
    EXPECT_NE(game, nullptr) << error;
    return game;
}

// Render textures the shop's preview slots show now.
std::vector<std::shared_ptr<engine::RenderTexture>> SlotTextures(app::WindowGame& game) {
    std::vector<std::shared_ptr<engine::RenderTexture>> out;
    for (ShopUI3DRenderer* slot : game.game().world().FindAll<ShopUI3DRenderer>())
        if (slot->texture()) out.push_back(slot->texture());
    return out;
}

TEST(WindowPreview, TheShopsPreviewsArePicturesAndClosingFreesTheirFramebuffers) {
    if (!HasDisplay()) {
        RunUnderXvfb("WindowPreview.TheShopsPreviewsArePicturesAndClosingFreesTheirFramebuffers");
        return;
    }
    const testsupport::TempDir temp("window-preview");
    auto game = OpenGame(temp);
    ASSERT_NE(game, nullptr);
    Play(*game, 3);  // through the loading scene into the restaurant
    const int before = game->renderer().LiveFramebuffers();
    ASSERT_NE(ShopManager::Instance.Get(), nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        ShopManager::Instance->ShowUI(false);
        Play(*game, 1);
        auto textures = SlotTextures(*game);
        ASSERT_FALSE(textures.empty()) << "the open shop shows no preview";
        std::set<const engine::RenderTexture*> distinct;
        for (const auto& t : textures) distinct.insert(t.get());
        EXPECT_EQ(game->cameraTargets().count(), static_cast<int>(distinct.size()));
        EXPECT_EQ(game->renderer().LiveFramebuffers(), before + static_cast<int>(distinct.size()));

        // Every preview is a picture: its model over the clear background, not one flat colour.
        for (const engine::RenderTexture* t : distinct) {
            const std::vector<std::uint8_t> pixels = game->ReadRenderTexture(*t);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(t->width) * t->height * 4) << t->name;
            std::set<std::uint32_t> colours;
            int covered = 0;
            for (size_t i = 0; i < pixels.size(); i += 4) {
                colours.insert(pixels[i] << 24 | pixels[i + 1] << 16 | pixels[i + 2] << 8 | pixels[i + 3]);
                covered += pixels[i + 3] > 0;
            }
            EXPECT_GE(colours.size(), 4u) << t->name << " is flat: background and at most two shades";
            const int all = t->width * t->height;
            EXPECT_GT(covered, all / 20) << t->name << ": the model covers almost nothing";
            EXPECT_LT(covered, all * 9 / 10) << t->name << ": no background round the model";
        }
        // A still model is filmed once; moving it films it again, that frame.
        EXPECT_EQ(game->cameraTargets().drawnLastFrame(), 0) << "still previews are drawn again every frame";
        UI3DRendererCam* rig = game->game().world().FindAll<UI3DRendererCam>().front();
        engine::Transform& model = *rig->transform().GetChild(rig->transform().childCount() - 1);
        model.SetLocalPosition(model.localPosition() + engine::Vector3{0.1f, 0, 0});
        game->Frame(1.0f / 30);
        EXPECT_EQ(game->cameraTargets().drawnLastFrame(), 1);
        // And the window draws those pictures.
        std::set<render::TextureId> drawn;
        for (const auto& c : game->lastDrawList().ui)
            if (const auto* img = std::get_if<render::UiImage>(&c)) drawn.insert(img->texture);
        for (const engine::RenderTexture* t : distinct)
            EXPECT_TRUE(drawn.count(game->cameraTargets().Find(*t))) << t->name << " is not drawn";

        const int texturesOpen = game->renderer().LiveTextures();
        const int previews = static_cast<int>(distinct.size());
        textures.clear();  // the test must not be what keeps them alive
        ShopManager::Instance->HideUI();
        Play(*game, 1);
        EXPECT_EQ(game->cameraTargets().count(), 0);
        EXPECT_EQ(game->renderer().LiveFramebuffers(), before) << "a closed shop keeps framebuffers";
        EXPECT_EQ(game->renderer().LiveTextures(), texturesOpen - previews)
            << "a closed shop keeps its previews' textures";
    }
}

// The skin browser's picture of its ring: the figures over the clear background, in more than a few shades, the
// front one standing tall; filmed again while the ring turns, drawn on the panel, and freed with the browser.
TEST(WindowPreview, TheSkinBrowsersRingIsAPictureAndClosingFreesIt) {
    if (!HasDisplay()) {
        RunUnderXvfb("WindowPreview.TheSkinBrowsersRingIsAPictureAndClosingFreesIt");
        return;
    }
    const testsupport::TempDir temp("window-skins");
    auto game = OpenGame(temp);
    ASSERT_NE(game, nullptr);
    Play(*game, 3);  // through the loading scene into the restaurant
    const int before = game->renderer().LiveFramebuffers();
    ASSERT_NE(SkinManager::Instance.Get(), nullptr);
    SkinManager::Instance->ShowUI();
    Play(*game, 0.3f);
    ASSERT_NE(Skins::Instance.Get(), nullptr);
    std::shared_ptr<engine::RenderTexture> texture = Skins::Instance->texture();
    ASSERT_NE(texture, nullptr);
    // The intro spin turns the ring: every frame is a new picture.
    game->Frame(1.0f / 30);
    EXPECT_EQ(game->cameraTargets().drawnLastFrame(), 1) << "the turning ring is not filmed again";
    Play(*game, 3);  // the spin has settled on the worn skin

    const std::vector<std::uint8_t> pixels = game->ReadRenderTexture(*texture);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(texture->width) * texture->height * 4);
    std::set<std::uint32_t> colours;
    int covered = 0, top = texture->height, bottom = -1;
    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * texture->width + x) * 4];
            if (p[3] == 0) continue;
            colours.insert(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            ++covered;
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GE(colours.size(), 16u) << "the ring's picture is flat";
    const int all = texture->width * texture->height;
    EXPECT_GT(covered, all / 20) << "the figures cover almost nothing";
    EXPECT_LT(covered, all * 3 / 4) << "no background round the figures";
    EXPECT_GT(bottom - top, texture->height / 2) << "no figure stands large on the picture";

    std::set<render::TextureId> drawn;
    for (const auto& c : game->lastDrawList().ui)
        if (const auto* img = std::get_if<render::UiImage>(&c)) drawn.insert(img->texture);
    EXPECT_TRUE(drawn.count(game->cameraTargets().Find(*texture))) << "the panel does not draw the picture";

    texture.reset();  // the test must not be what keeps it
    SkinManager::Instance->HideUI();
    Play(*game, 1);
    EXPECT_EQ(Skins::Instance.Get(), nullptr);
    EXPECT_EQ(game->cameraTargets().count(), 0);
    EXPECT_EQ(game->renderer().LiveFramebuffers(), before) << "a closed browser keeps its framebuffer";
}

}  // namespace
