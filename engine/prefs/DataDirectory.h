// Finding and creating the directory that holds this user's game files (the preference store among them).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::DataDirectory {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// Everything the choice depends on, so tests can state it without touching the real environment.
// Empty strings mean "not set".
struct Sources {
    std::string flag;         // value of --data-dir DIR or --data-dir=DIR (the last one given)
    std::string flagError;    // set when --data-dir was given without a value
    std::string env;          // RESTAURANT_DATA_DIR
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME
};

struct Choice {
    std::filesystem::path directory;  // empty when error is set
    std::string source;               // which input decided, for the log line
    std::string error;
};

Sources FromProcess(int argc, const char* const* argv);

// Order: --data-dir, then RESTAURANT_DATA_DIR, then $XDG_DATA_HOME/restaurant, then $HOME/.local/share/restaurant.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. A bad --data-dir is an error rather
// than a fall-through, so a mistyped command line never writes into the player's real directory.
Choice Choose(const Sources& sources);

// Chooses, makes the path absolute and creates it (with parents). Logs the outcome; nullopt on failure.
std::optional<std::filesystem::path> Prepare(const Sources& sources);

}  // namespace engine::DataDirectory
