// Parsing and queueing of scripted input: strict, so a typo fails the run instead of silently doing nothing.
#include "app/game/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/TextCheck.h"
#include "engine/ui/Input.h"

namespace app {

namespace {

// The limit holds for one step, not for the whole script, and keeps the cast from long to int in
// ReadFrames within range.
constexpr int MaxFrames = 1000000;
constexpr std::uintmax_t MaxFileBytes = 1 << 20;
// Screen points: far off any screen still reads as a drag outside, but stays a number the joystick maths can take.
constexpr float MaxCoordinate = 100000.0f;

// A word without a number leaves end at its start, so *end refuses "abc"; an empty word has *end
// at 0 and needs its own test. Too large a number becomes infinity and is refused as well. out is
// written only on success.
bool ReadFloat(const std::string& word, float& out) {
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (word.empty() || *end || !std::isfinite(v) || std::fabs(v) > MaxCoordinate) return false;
    out = v;
    return true;
}

bool ReadFrames(const std::string& word, int min, int& out) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // strtol clamps a number that is too long to the ends of long, and both ends fall outside
    // min..MaxFrames.
    if (word.empty() || *end || v < min || v > MaxFrames) return false;
    out = static_cast<int>(v);
    return true;
}

bool ValidKey(const std::string& word) {
    // The cast lets the bytes of non-ASCII key names pass: as a signed char they would be negative
    // and look like control characters.
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return !word.empty();
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<InputStep>& steps, std::string& error) {
    // Cleared at once, and filled only from out after the last line, so a failure never leaves
    // half a script behind.
    steps.clear();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    std::vector<InputStep> out;
    while (std::getline(lines, raw)) {
        // Blank lines and comments count too, so the number in an error matches the one a text
        // editor shows.
        ++number;
        // Runs before the comment is cut off, so bad bytes inside a comment fail the script as
        // well. The column counts bytes, not characters.
        if (const std::size_t bad = engine::FindInvalidUtf8(raw); bad != std::string::npos) {
            error = "line " + std::to_string(number) + ", column " + std::to_string(bad + 1) + ": not valid UTF-8";
            return false;
        }
        // A '#' starts a comment even in the middle of a word, so a key name cannot contain one:
        // "key a#b" presses a.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::vector<std::string> w;
        // Splitting at whitespace also drops the carriage return of a file with Windows line ends,
        // which LoadInputScript passes on because it reads in binary mode.
        for (std::string word; in >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        InputStep s;
        s.line = number;
        const std::string& cmd = w[0];
        // Each branch compares this count first, and the short circuit then keeps w[1] and the
        // later words from being read when they are not there.
        const size_t args = w.size() - 1;
        if (cmd == "wait") {
            s.kind = InputStep::Kind::Wait;
            if (args != 1 || !ReadFrames(w[1], 0, s.frames)) return fail("wait needs FRAMES (a whole number >= 0)");
        } else if (cmd == "tap" || cmd == "down" || cmd == "move") {
            s.kind = cmd == "tap" ? InputStep::Kind::Tap : cmd == "down" ? InputStep::Kind::Down : InputStep::Kind::Move;
            if (args != 2 || !ReadFloat(w[1], s.from.x) || !ReadFloat(w[2], s.from.y))
                return fail(cmd + " needs X Y (numbers within +-100000)");
        } else if (cmd == "up") {
            s.kind = InputStep::Kind::Up;
            if (args != 0) return fail("up takes nothing");
        } else if (cmd == "drag") {
            s.kind = InputStep::Kind::Drag;
            if (args != 5 || !ReadFloat(w[1], s.from.x) || !ReadFloat(w[2], s.from.y) || !ReadFloat(w[3], s.to.x) ||
                !ReadFloat(w[4], s.to.y) || !ReadFrames(w[5], 1, s.frames))
                return fail("drag needs X1 Y1 X2 Y2 FRAMES (numbers within +-100000, FRAMES >= 1)");
        } else if (cmd == "key") {
            s.kind = InputStep::Kind::Key;
            if (args != 1 || !ValidKey(w[1])) return fail("key needs one key name");
            s.key = w[1];
        } else if (cmd == "hold") {
            s.kind = InputStep::Kind::Hold;
            if (args != 2 || !ValidKey(w[1]) || !ReadFrames(w[2], 1, s.frames))
                return fail("hold needs a key name and FRAMES (a whole number >= 1)");
            s.key = w[1];
        } else {
            return fail("unknown step '" + cmd + "' (wait, tap, drag, down, move, up, key, hold)");
        }
        out.push_back(std::move(s));
    }
    steps = std::move(out);
    return true;
}

bool LoadInputScript(const std::string& path, std::vector<InputStep>& steps, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no input file '" + path + "'";
        return false;
    }
    // On failure file_size gives the largest value its type holds, and ec is set, so either test
    // catches a file whose size cannot be read.
    if (std::filesystem::file_size(path, ec) > MaxFileBytes || ec) {
        error = "input file '" + path + "' is larger than 1 MiB or unreadable";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseInputScript(text.str(), steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void QueueInputScript(const std::vector<InputStep>& steps, engine::ScriptedInput& input) {
    for (const InputStep& s : steps) {
        switch (s.kind) {
            case InputStep::Kind::Wait: input.Wait(s.frames); break;
            case InputStep::Kind::Tap: input.Tap(s.from); break;
            case InputStep::Kind::Drag: input.Drag(s.from, s.to, s.frames); break;
            case InputStep::Kind::Down:
                // The point is copied into the lambda, which runs later when the queue is played,
                // so the steps need not outlive this call.
                input.Then([p = s.from](engine::ScriptedInput& in) { in.PointerDown(p); });
                break;
            case InputStep::Kind::Move:
                input.Then([p = s.from](engine::ScriptedInput& in) { in.PointerMove(p); });
                break;
            case InputStep::Kind::Up: input.Then([](engine::ScriptedInput& in) { in.PointerUp(); }); break;
            case InputStep::Kind::Key: input.PressKey(s.key); break;
            case InputStep::Kind::Hold:
                input.Then([k = s.key](engine::ScriptedInput& in) { in.KeyDown(k); });
                // The key press takes one frame itself, so only the rest is waited. "hold W 5"
                // becomes press, 4 frames of waiting and release, 6 frames in all. The parser's
                // minimum of 1 keeps this from going negative.
                input.Wait(s.frames - 1);
                input.Then([k = s.key](engine::ScriptedInput& in) { in.KeyUp(k); });
                break;
        }
    }
}

// Has to agree with what QueueInputScript queues: a change to a step there needs the same change
// here. "wait 10", a tap and a drag over 20 frames come to 10 + 2 + 22 = 34.
int InputScriptFrames(const std::vector<InputStep>& steps) {
    long total = 0;
    for (const InputStep& s : steps) {
        switch (s.kind) {
            case InputStep::Kind::Wait: total += s.frames; break;
            case InputStep::Kind::Tap:
            case InputStep::Kind::Key: total += 2; break;
            case InputStep::Kind::Drag: total += s.frames + 2; break;
            case InputStep::Kind::Hold: total += s.frames + 1; break;
            // Down, Move and Up are queued as a single action each and take one frame.
            default: total += 1; break;
        }
    }
    return static_cast<int>(std::min<long>(total, 0x7fffffff));
}

}  // namespace app
