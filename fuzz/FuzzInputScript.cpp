// Scripted input files on arbitrary bytes: parsed, and when they parse, queued and counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game/InputScript.h"
#include "engine/ui/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::InputStep> steps;
    std::string error;
    if (!app::ParseInputScript(text, steps, error)) return 0;
    app::InputScriptFrames(steps);
    engine::ScriptedInput input;
    app::QueueInputScript(steps, input);
    return 0;
}
