// Runner command lines: platform settings first, then help, scene, seed, data and content directories, then the
// runner's own options.
#include "app/game/CommandLine.h"

#include "platform/DesktopSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

// True when `a` is a shared option, its value taken through `value`. Sets error for a bad value.
bool ParseSharedArg(const std::string& a, GameOptions& game, bool& help, const std::function<const char*()>& value,
                    std::string& error) {
    if (a == "--help" || a == "-h") {
        help = true;
    } else if (a == "--scene") {
        const char* v = value();
        if (!v || !*v) error = "--scene needs a scene name";
        else game.scene = v;
    } else if (a == "--seed") {
        const char* v = value();
        char* end = nullptr;
        // strtoull accepts a leading minus and wraps the result, so "-18446744073709551615" would
        // come out as 1; the test on the first character refuses it. The end pointer must reach
        // the end of the word, which turns away "12x".
        const unsigned long long s = v ? std::strtoull(v, &end, 10) : 0;
        if (!v || !*v || *end || *v == '-' || s > 0xffffffffull) error = "--seed needs a whole number 0..4294967295";
        else game.seed = static_cast<std::uint32_t>(s);
    } else if (a == "--data-dir") {
        // Taking the word moves the loop in ParseArgs past the directory, which would otherwise
        // come up next as an unknown option.
        if (!value()) error = "--data-dir needs a directory";
    } else if (a.rfind("--data-dir=", 0) == 0) {
    } else if (a == "--content-dir") {
        const char* v = value();
        if (!v || !*v) error = "--content-dir needs a directory";
        else game.contentDir = v;
    } else {
        return false;
    }
    // True means the word was recognised, even when its value was bad, so the caller has to look
    // at error as well.
    return true;
}

}  // namespace

std::string ParseArgs(const std::vector<std::string>& args, GameOptions& game, bool& help, const OwnArgReader& own) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The lambda holds i by reference: handing out the next word also steps the loop over it.
        // In "--seed 5 --help" the 5 is consumed here and the loop goes on at --help.
        const std::function<const char*()> value = [&]() -> const char* {
            return i + 1 < args.size() ? args[++i].c_str() : nullptr;
        };
        std::string error;
        // The runner's own reader sees only words the shared options refused, and it may be empty.
        if (!ParseSharedArg(args[i], game, help, value, error) && !(own && own(args[i], value, error)))
            return "unknown option '" + args[i] + "'";
        if (!error.empty()) return error;
    }
    return {};
}

int ReadCommandLine(int argc, char** argv, const char* program, const char* usage, GameOptions& game,
                    const OwnArgReader& own) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::SettingsLoad settings = platform::LoadDesktopSettings(args, "restaurant-settings.json");
    game.settings = settings.settings;
    bool help = false;
    const std::string error = ParseArgs(settings.otherArgs, game, help, own);
    // An error goes before help, so "--help --seed x" prints the error and gives 2.
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), usage);
        return 2;
    }
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    return -1;
}

bool ParseFloatArg(const char* text, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    // strtof also reads "inf" and "nan" and turns "1e99" into infinity; isfinite refuses all
    // three.
    if (!end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace app
