// Input sources and the per-frame input state.
#include "engine/ui/Input.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Gathers pointer and key events into one InputFrame per Sample call, from which the Input
// functions then answer. EventInput records held state and edges between polls; ScriptedInput runs
// at most one queued step before each poll, so scripted input takes the same path. The source and
// the latest frame are globals shared by all readers. Key names are lowercased both when stored
// and when looked up, so case does not matter.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void EventInput::PointerDown(Vector2 p) {
    position_ = p;
    // A repeated down moves the pointer but adds no second edge.
    if (pressed_) return;
    pressed_ = true;
    downEdge_ = true;
}

void EventInput::PointerMove(Vector2 p) { position_ = p; }

void EventInput::PointerUp(Vector2 p) {
    position_ = p;
    if (!pressed_) return;
    pressed_ = false;
    upEdge_ = true;
}

void EventInput::KeyDown(std::string_view key) {
    std::string k = Lower(key);
    // insert reports false for a key already held, so key repeat makes no new down edge.
    if (held_.insert(k).second) downEdges_.insert(k);
}

void EventInput::KeyUp(std::string_view key) {
    std::string k = Lower(key);
    if (held_.erase(k)) upEdges_.insert(k);
}

InputFrame EventInput::Poll() {
    InputFrame f;
    f.down = downEdge_;
    f.up = upEdge_;
    // A press and release between two polls gives down and up with held false, so a quick tap is
    // not lost.
    f.held = pressed_;
    f.position = position_;
    f.keysHeld = held_;
    f.keysDown = std::move(downEdges_);
    f.keysUp = std::move(upEdges_);
    downEdge_ = upEdge_ = false;
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    downEdges_.clear();
    upEdges_.clear();
    return f;
}

// Two steps, so the down and the up land in separate polls.
void ScriptedInput::Tap(Vector2 position) {
    Then([position](ScriptedInput& s) { s.PointerDown(position); });
    Then([position](ScriptedInput& s) { s.PointerUp(position); });
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, bool release) {
    Then([from](ScriptedInput& s) { s.PointerDown(from); });
    // With 4 frames the moves reach 0.25, 0.5, 0.75 and 1 of the way. With 0 the loop, and its
    // division, is skipped.
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames));
        Then([p](ScriptedInput& s) { s.PointerMove(p); });
    }
    if (release) Then([to](ScriptedInput& s) { s.PointerUp(to); });
}

void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) Then([](ScriptedInput&) {});
}

void ScriptedInput::PressKey(std::string_view key) {
    std::string k(key);
    Then([k](ScriptedInput& s) { s.KeyDown(k); });
    Then([k](ScriptedInput& s) { s.KeyUp(k); });
}

InputFrame ScriptedInput::Poll() {
    if (!steps_.empty()) {
        auto step = std::move(steps_.front());
        // Removed before it runs, so a step that queues others leaves the order intact.
        steps_.pop_front();
        step(*this);
    }
    return EventInput::Poll();
}

namespace Input {

namespace {
std::shared_ptr<InputSource> g_source;
InputFrame g_frame;
bool g_reset = false;
const InputFrame kNothing;

// Reading input makes sure the world samples it from the next frame on, even in a scene without a canvas.
const InputFrame& Live() {
    if (World* w = World::CurrentOrNull()) w->GetSystem<UISystem>();
    return g_reset ? kNothing : g_frame;
}
}  // namespace

void SetSource(std::shared_ptr<InputSource> source) { g_source = std::move(source); }
InputSource* source() { return g_source.get(); }

void Sample() {
    Vector2 last = g_frame.position;
    g_frame = g_source ? g_source->Poll() : InputFrame{};
    // Without a source, buttons and keys read as released but the pointer stays where it was.
    if (!g_source) g_frame.position = last;
    g_reset = false;
}

void Reset() {
    g_source.reset();
    g_frame = InputFrame{};
    g_reset = false;
}

// Lasts until the next Sample. The source keeps its state, so a finger still down reads as held
// again then.
void ResetInputAxes() { g_reset = true; }

const InputFrame& frame() { return Live(); }
bool GetTouchDown() { return Live().down; }
bool GetTouchHeld() { return Live().held; }
bool GetTouchUp() { return Live().up; }
Vector2 touchPosition() {
    Live();
    return g_frame.position;  // kept through ResetInputAxes: it is where the finger is, not an event
}
// Testing down as well counts a tap that began and ended within one frame.
int touchCount() { return Live().held || Live().down ? 1 : 0; }
bool GetMouseButtonDown(int button) { return button == 0 && GetTouchDown(); }
bool GetMouseButton(int button) { return button == 0 && GetTouchHeld(); }
bool GetMouseButtonUp(int button) { return button == 0 && GetTouchUp(); }
Vector2 mousePosition() { return touchPosition(); }

bool GetKeyDown(std::string_view key) { return Live().keysDown.count(Lower(key)) > 0; }
bool GetKey(std::string_view key) { return Live().keysHeld.count(Lower(key)) > 0; }
bool GetKeyUp(std::string_view key) { return Live().keysUp.count(Lower(key)) > 0; }

}  // namespace Input

}  // namespace engine
