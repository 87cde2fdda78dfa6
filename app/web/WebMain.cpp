// restaurant in a browser: the window's game driven by the page's animation frames instead of a blocking loop.
// The page's address gives the options: ?autoplay&seconds=60&seed=7 becomes --autoplay --seconds 60 --seed 7.
// The store lives in /data, which storage.js keeps in IndexedDB; content and fonts come preloaded.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/RestaurantBot.h"
#include "app/game/CommandLine.h"
#include "app/game/DrawnText.h"
#include "app/game/SceneRenderer.h"
#include "app/window/WindowGame.h"
#include "channel/PopupExitGame.h"
#include "engine/prefs/Prefs.h"
#include "engine/view/Screen.h"

namespace {

const char* kUsage =
    "usage: (page address) ?autoplay&seconds=S&seed=N&scene=NAME\n"
    "  Plays the game on the page's canvas; the store is kept in the browser's IndexedDB.\n";

struct Page {
    app::WindowGameOptions window;
    float seconds = 0;
    bool autoplay = false;
    std::unique_ptr<app::WindowGame> game;
    std::unique_ptr<app::AutoplayBot> bot;
    bool firstFrame = true;
};
Page* page = nullptr;

bool ReadOwnArg(Page& p, const std::string& a, const std::function<const char*()>& value, std::string& error) {
    if (a == "--seconds") {
        const char* v = value();
        float s = -1;
        if (!v || !app::ParseFloatArg(v, s) || s < 0 || s > 86400) error = "--seconds needs a number in 0..86400";
        else p.seconds = s;
    } else if (a == "--autoplay") {
        p.autoplay = true;
    } else {
        return false;
    }
    return true;
}

// The query string as command-line words: "a&b=c" is "--a --b c".
std::vector<std::string> PageArgs() {
    char* query = reinterpret_cast<char*>(static_cast<std::intptr_t>(
        EM_ASM_INT({ return allocateUTF8(window.location.search.substring(1)); })));
    std::vector<std::string> args{"restaurant", "--data-dir", "/data", "--content-dir", "/content"};
    std::string text = query ? query : "";
    std::free(query);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        args.push_back("--" + part.substr(0, eq));
        if (eq != std::string::npos) args.push_back(part.substr(eq + 1));
    }
    return args;
}

void Finish() {
    emscripten_cancel_main_loop();
    const int coins = engine::Prefs::GetInt("CoinCount", 0);
    const int level = engine::Prefs::GetInt("levelNumber", 0);
    const int keys = engine::Prefs::Store().size();
    // Tearing the game down closes the store with every write in its file; storage.js then copies it out.
    page->bot.reset();
    page->game.reset();
    EM_ASM({ Module.restaurantFinished($0, $1, $2); }, coins, level, keys);
}

void Frame() {
    if (!page->game->Tick(page->bot.get(), page->seconds)) {
        Finish();
        return;
    }
    if (page->firstFrame) {
        page->firstFrame = false;
        EM_ASM({ Module.restaurantReady(); });
    }
}

}  // namespace

// For the page and its test: a stored int, as the game reads it.
extern "C" EMSCRIPTEN_KEEPALIVE int restaurant_pref_int(const char* key, int fallback) {
    return engine::Prefs::GetInt(key, fallback);
}

// For the test: how many keys the store holds.
extern "C" EMSCRIPTEN_KEEPALIVE int restaurant_pref_count() { return engine::Prefs::Store().size(); }

// For the test: the last frame drawn, as restaurant-headless --draw-list writes it (texts with their rects).
extern "C" EMSCRIPTEN_KEEPALIVE const char* restaurant_frame_json() {
    static std::string text;
    if (!page || !page->game) return "null";
    app::SceneView view;
    view.width = engine::Screen::width();
    view.height = engine::Screen::height();
    text = app::DrawListJson(page->game->lastDrawList(), view)
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

int main() {
    page = new Page();
    std::vector<std::string> words = PageArgs();
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const int stop = app::ReadCommandLine(argc, argv.data(), "restaurant", kUsage, page->window.game,
                                          [](const std::string& a, const auto& value, std::string& error) {
                                              return ReadOwnArg(*page, a, value, error);
                                          });
    if (stop >= 0) {
        EM_ASM({ Module.restaurantFailed("bad page options (see the console)"); });
        return stop;
    }
    // The canvas takes the size the page's layout gives it; the game's screen follows it.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth >= 64 && cssHeight >= 64) {
        page->window.width = static_cast<int>(cssWidth);
        page->window.height = static_cast<int>(cssHeight);
    }
    // A browser starts sound only after a gesture: the audio device opens at the first touch.
    page->window.audioOnFirstTouch = true;
    std::string error;
    page->game = app::WindowGame::Open(page->window, argc, argv.data(), error);
    if (!page->game) {
        std::fprintf(stderr, "restaurant: %s\n", error.c_str());
        EM_ASM({ Module.restaurantFailed(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    if (page->autoplay) {
        app::RegisterRestaurantBot();
        page->bot = app::Autoplay::Create();
    }
    PopupExitGame::QuitRequested = false;
    // 0 fps: the browser's animation frames set the pace (vsync); the loop never returns to main.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
