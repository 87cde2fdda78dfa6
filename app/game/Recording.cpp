// The recording's text format, one line per event:
//   restaurant-recording 1      first line
//   seed N                      the random seed the play started with
//   clock S                     device clock at the start (seconds, engine::DateTime::ToSeconds)
//   w W H                       engine screen size from the next step on (written when it changes)
//   f 0|1                       focus lost / regained before the next step
//   o close|dismiss             a tap on the services' overlay before the next step
//   s DT                        one step of DT seconds; the polls of that step follow it
//   p D H U X Y HELD DOWN UP    one poll: touch edges and state, position, key sets ("-" when empty,
//                               names comma-separated, '%', ',' and ' ' percent-encoded)
#include "app/game/Recording.h"

#include <cstdio>
#include <sstream>

namespace app {

namespace {

// The reader splits lines at whitespace, so an empty set needs a visible word or the fields after
// it would shift. The set is sorted, so the same keys give the same text each time.
std::string EncodeKeys(const std::set<std::string>& keys) {
    if (keys.empty()) return "-";
    std::string out;
    for (const std::string& k : keys) {
        if (!out.empty()) out += ',';
        for (char c : k) {
            // Besides the escape sign and the separator this covers control characters such as tab
            // and newline, which would break the field or the line.
            if (c == '%' || c == ',' || c == ' ' || static_cast<unsigned char>(c) < 0x21) {
                // Room for '%', two hex digits and the closing zero: a comma becomes %2C and a
                // space %20.
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

bool DecodeKeys(const std::string& text, std::set<std::string>& out) {
    out.clear();
    if (text == "-") return true;
    std::string key;
    // Only capital hex digits are accepted, since EncodeKeys writes no others; "%2c" makes the
    // line bad.
    auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // Runs one position past the end so that the last name is stored by the same branch as those
    // followed by a comma.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            // An empty name means a doubled, leading or trailing comma, as in "A,,B".
            if (key.empty()) return false;
            out.insert(key);
            key.clear();
        } else if (text[i] == '%') {
            // Refuses an escape cut off by the end of the text, such as "%2", before its digits
            // are read.
            if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0) return false;
            key += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            key += text[i];
        }
    }
    return true;
}

std::string Number(double v) {
    char buf[32];
    // Nine significant digits are enough to bring a float back exactly, so the replay steps with
    // the recorded times: 1/60 as a float is written as 0.0166666675.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

// ---- reading

bool LoadRecording(const std::string& file, Recording& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "no recording '" + file + "'";
        return false;
    }
    // Lines are read straight into out, so after a failure it may hold part of a recording;
    // callers have to go by the return value.
    out = {};
    int width = 0, height = 0;
    // Focus and overlay events wait here, in the order they were read, until the next step line
    // takes them.
    std::vector<std::string> before;
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        error = file + ": line " + std::to_string(n) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (n == 1) {
            int version = 0;
            if (tag != "restaurant-recording" || !(words >> version) || version != 1)
                return fail("not a recording (expected 'restaurant-recording 1')");
            continue;
        }
        std::string rest;
        // True when no word is left on the line, so extra fields make it bad instead of being
        // ignored.
        auto exact = [&] { return !(words >> rest); };
        if (tag == "seed") {
            long long s = -1;
            // Read into a wider signed type, so that -5 and 4294967296 are seen as out of range
            // instead of wrapping into a valid seed.
            if (!(words >> s) || s < 0 || s > 0xFFFFFFFFLL || !exact()) return fail("bad seed");
            out.seed = static_cast<std::uint32_t>(s);
        } else if (tag == "clock") {
            long long s = 0;
            if (!(words >> s) || !exact()) return fail("bad clock");
            out.clockStart = s;
        } else if (tag == "w") {
            if (!(words >> width >> height) || width < 1 || height < 1 || width > 16384 || height > 16384 || !exact())
                return fail("bad screen size");
        } else if (tag == "f") {
            int focus = -1;
            if (!(words >> focus) || (focus != 0 && focus != 1) || !exact()) return fail("bad focus");
            before.push_back(focus ? "focus 1" : "focus 0");
        } else if (tag == "o") {
            std::string action;
            if (!(words >> action) || (action != "close" && action != "dismiss") || !exact())
                return fail("bad overlay action");
            before.push_back(action);
        } else if (tag == "s") {
            float dt = 0;
            if (!(words >> dt) || !(dt > 0 && dt <= 1) || !exact()) return fail("bad step time");
            // Width 0 means no size line has come yet. From then on the last size applies to each
            // step until another one is read.
            if (width == 0) return fail("a step before the screen size");
            RecordedStep step;
            step.dt = dt;
            step.width = width;
            step.height = height;
            step.before = std::move(before);
            // A vector that was moved from has no guaranteed content, so it is emptied before it
            // collects events for the next step.
            before.clear();
            out.steps.push_back(std::move(step));
        } else if (tag == "p") {
            // A poll belongs to the last step read, so there has to be one.
            if (out.steps.empty()) return fail("a poll before the first step");
            engine::InputFrame f;
            int d = 0, h = 0, u = 0;
            std::string held, down, up;
            // The fields are read in the order Recorder::Poll writes them; a change on one side
            // needs the same change on the other.
            if (!(words >> d >> h >> u >> f.position.x >> f.position.y >> held >> down >> up) || !exact() ||
                !DecodeKeys(held, f.keysHeld) || !DecodeKeys(down, f.keysDown) || !DecodeKeys(up, f.keysUp))
                return fail("bad poll");
            f.down = d != 0, f.held = h != 0, f.up = u != 0;
            out.steps.back().polls.push_back(std::move(f));
        } else if (!tag.empty()) {
            // An unknown tag fails the file, while a blank line after the first is skipped.
            return fail("unknown line '" + tag + "'");
        }
    }
    if (n == 0) return fail("empty file");
    return true;
}

// ---- writing

class Recorder::Source : public engine::InputSource {
public:
    // Shares ownership of the inner source but keeps only a reference to the recorder, which
    // therefore has to outlive the wrapped source.
    Source(Recorder& r, std::shared_ptr<engine::InputSource> inner) : recorder_(r), inner_(std::move(inner)) {}
    engine::InputFrame Poll() override {
        // The game gets exactly the frame that was written down, so recording does not change the
        // play.
        engine::InputFrame f = inner_->Poll();
        recorder_.Poll(f);
        return f;
    }

private:
    Recorder& recorder_;
    std::shared_ptr<engine::InputSource> inner_;
};

std::unique_ptr<Recorder> Recorder::Open(const std::string& file, std::uint32_t seed, std::string& error) {
    std::unique_ptr<Recorder> r(new Recorder());
    r->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!r->out_) {
        error = "cannot write the recording '" + file + "'";
        return nullptr;
    }
    const engine::DateTime start = engine::Clock::Now();
    auto clock = std::make_unique<engine::ManualClock>(start);
    // The clock object is handed over to engine::Clock below; this raw pointer stays behind so
    // that BeginStep can move it.
    r->clock_ = clock.get();
    r->clockStart_ = start.ToSeconds();
    // From here on game time no longer follows the device clock: it stands at the start value and
    // moves only in BeginStep. The old clock is kept for the destructor to put back.
    r->previousClock_ = engine::Clock::Set(std::move(clock));
    r->out_ << "restaurant-recording 1\nseed " << seed << "\nclock " << start.ToSeconds() << "\n";
    return r;
}

Recorder::~Recorder() {
    out_.flush();
    engine::Clock::Set(std::move(previousClock_));
}

std::shared_ptr<engine::InputSource> Recorder::Wrap(std::shared_ptr<engine::InputSource> inner) {
    return std::make_shared<Source>(*this, std::move(inner));
}

void Recorder::BeginStep(float dt, int width, int height) {
    // The size goes out before the step line because the loader copies the current size into a
    // step when it reads that line.
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        out_ << "w " << width << ' ' << height << '\n';
    }
    out_ << "s " << Number(dt) << '\n';
    // The clock moves by whole seconds of summed steps, the same sum the replay makes.
    clockTime_ += dt;
    // The cast drops the fraction, but the sum keeps it: steps of 0.4 s put the clock at +0, +0
    // and +1 seconds as the sum reaches 0.4, 0.8 and 1.2.
    clock_->Set(engine::DateTime::FromSeconds(clockStart_ + static_cast<std::int64_t>(clockTime_)));
    // Flushing every 30 steps keeps most of the recording on disk if the play ends without the
    // destructor running.
    if (++steps_ % 30 == 0) out_.flush();
}

// Has to be called before BeginStep of the step it belongs to, since the loader attaches it to the
// next step line. The same goes for Overlay.
void Recorder::Focus(bool focused) { out_ << "f " << (focused ? 1 : 0) << '\n'; }
void Recorder::Overlay(const std::string& action) { out_ << "o " << action << '\n'; }

void Recorder::Poll(const engine::InputFrame& f) {
    out_ << "p " << f.down << ' ' << f.held << ' ' << f.up << ' ' << Number(f.position.x) << ' '
         << Number(f.position.y) << ' ' << EncodeKeys(f.keysHeld) << ' ' << EncodeKeys(f.keysDown) << ' '
         << EncodeKeys(f.keysUp) << '\n';
}

// ---- playing back

void ReplayInput::BeginStep(std::size_t index) {
    step_ = index;
    // Only the position within the step starts over; last_ is kept, so a step without recorded
    // polls carries on with the state of the one before.
    next_ = 0;
}

engine::InputFrame ReplayInput::Poll() {
    if (step_ < recording_.steps.size()) {
        const auto& polls = recording_.steps[step_].polls;
        if (next_ < polls.size()) {
            last_ = polls[next_++];
            return last_;
        }
    }
    // Answers a poll beyond the recorded ones, or past the last step. What was held stays held at
    // the same position, but the down and up edges and the key edges stay at their defaults, so a
    // press is not delivered twice. After a recorded press at (100, 200) an extra poll reports the
    // touch as held there, without a new down.
    engine::InputFrame steady;
    steady.held = last_.held;
    steady.position = last_.position;
    steady.keysHeld = last_.keysHeld;
    return steady;
}

}  // namespace app
