// Data directory precedence and creation.
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::DataDirectory {
namespace {
// Works out where the user's game files go and makes sure the directory exists. FromProcess
// gathers the command line and environment into a Sources, Choose ranks those inputs without
// touching the disk, and Prepare creates the chosen directory and logs the outcome. Env turns an
// unset variable into an empty string, so unset and empty are passed over alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

Sources FromProcess(int argc, const char* const* argv) {
    Sources sources;
    constexpr std::string_view flag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == flag) {
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '\0') {
                sources.flag = argv[++i];
                // A later valid flag cancels the error of an earlier bad one.
                sources.flagError.clear();
            } else {
                sources.flagError = "--data-dir needs a directory after it";
            }
        } else if (arg.starts_with(flag) && arg[flag.size()] == '=') {
            // The bare flag was handled above, so a longer argument is certain here and the index
            // past the flag is in range.
            sources.flag = arg.substr(flag.size() + 1);
            sources.flagError = sources.flag.empty() ? "--data-dir= needs a directory" : "";
        }
    }
    sources.env = Env("RESTAURANT_DATA_DIR");
    sources.xdgDataHome = Env("XDG_DATA_HOME");
    sources.home = Env("HOME");
    return sources;
}

Choice Choose(const Sources& sources) {
    // Tested before the value, since a directory from an earlier flag may still be stored beside
    // the error.
    if (!sources.flagError.empty()) return {{}, "--data-dir", sources.flagError};
    if (!sources.flag.empty()) return {sources.flag, "--data-dir", {}};
    if (!sources.env.empty()) return {sources.env, "RESTAURANT_DATA_DIR", {}};
    if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute())
        return {std::filesystem::path(sources.xdgDataHome) / "restaurant", "XDG_DATA_HOME", {}};
    if (!sources.home.empty())
        return {std::filesystem::path(sources.home) / ".local" / "share" / "restaurant", "HOME", {}};
    return {{}, {}, "no data directory: pass --data-dir or set RESTAURANT_DATA_DIR, XDG_DATA_HOME or HOME"};
}

std::optional<std::filesystem::path> Prepare(const Sources& sources) {
    Choice choice = Choose(sources);
    if (!choice.error.empty()) {
        Log::Error("data directory: " + choice.error);
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path directory = std::filesystem::absolute(choice.directory, ec);
    // Without an absolute form the path is used as given, relative to the working directory.
    if (ec) directory = choice.directory;
    std::filesystem::create_directories(directory, ec);
    // An existing directory is no error for create_directories, so a second start passes. The
    // extra check catches a path that exists but is something else.
    if (ec || !std::filesystem::is_directory(directory, ec)) {
        std::string reason = ec ? ec.message() : "a file of that name is in the way";
        Log::Error("data directory: cannot create " + directory.string() + " (from " + choice.source + "): " + reason);
        return std::nullopt;
    }
    Log::Info("data directory: " + directory.string() + " (from " + choice.source + ")");
    return directory;
}

}  // namespace engine::DataDirectory
