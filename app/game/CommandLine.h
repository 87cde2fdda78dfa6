// The command line of the game runners: platform settings, the options every runner takes, then the runner's own.
#pragma once

#include "app/game/GameApp.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// Reads one word the shared options do not take. `value` hands out the next word (null when there is none).
// Returns false for a word the runner does not know; sets error for a bad value.
using OwnArgReader =
    std::function<bool(const std::string& arg, const std::function<const char*()>& value, std::string& error)>;

// Every runner takes --help/-h, --scene NAME, --seed N, --content-dir DIR and --data-dir DIR (or --data-dir=DIR;
// the preference store reads it from argv). Returns an error message, empty when every word was good.
std::string ParseArgs(const std::vector<std::string>& args, GameOptions& game, bool& help, const OwnArgReader& own);

// Loads the platform settings into game.settings, then parses what is left. Prints "<program>: <error>" and the
// usage to stderr and gives 2 on a bad word; prints the usage to stdout and gives 0 for --help; gives -1 to go on.
int ReadCommandLine(int argc, char** argv, const char* program, const char* usage, GameOptions& game,
                    const OwnArgReader& own);

// A whole finite number, nothing after it; out is left alone when the text is not one.
bool ParseFloatArg(const char* text, float& out);

}  // namespace app
