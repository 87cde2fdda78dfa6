// Scripted input files for the headless runner: one step per line, played one frame at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class ScriptedInput;
}

namespace app {

// The format is described in app/README.md. Positions are engine screen points (origin bottom-left, y up).
struct InputStep {
    enum class Kind { Wait, Tap, Drag, Down, Move, Up, Key, Hold };
    Kind kind = Kind::Wait;
    engine::Vector2 from, to;
    int frames = 0;
    std::string key;
    int line = 0;
};

// Parses the whole text; on the first bad line returns false with `error` naming the line and what it expected,
// and leaves `steps` empty.
bool ParseInputScript(const std::string& text, std::vector<InputStep>& steps, std::string& error);
// Reads and parses a file (at most 1 MiB).
bool LoadInputScript(const std::string& path, std::vector<InputStep>& steps, std::string& error);
// Queues the steps on the source, in order.
void QueueInputScript(const std::vector<InputStep>& steps, engine::ScriptedInput& input);
// Frames the steps take once queued.
int InputScriptFrames(const std::vector<InputStep>& steps);

}  // namespace app
