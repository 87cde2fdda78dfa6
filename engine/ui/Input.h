// Input as game code reads it: the primary touch (the mouse acts as a finger), keys, sampled once per frame from a
// replaceable source; the front-end feeds a real source, tests and the headless autoplay a scripted one.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// One frame of input. Positions are screen pixels, origin bottom-left, y up. `held` is true in the frame the
// touch went down too; a touch that went down and up within one frame reports down and up, not held.
struct InputFrame {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;
    // Lower-case key names ("escape", "t", "space").
    std::set<std::string> keysHeld, keysDown, keysUp;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame; returns the frame's state and forgets the edges it reported.
    virtual InputFrame Poll() = 0;
};

// Collects device events between polls. The front-end calls these from its event loop (mouse button 0 and the
// first finger both count as the touch; the Android back button is "Escape"). Positions are screen pixels with the
// origin at the bottom-left: a window's y must be flipped before it comes here.
class EventInput : public InputSource {
public:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void PointerUp() { PointerUp(position_); }
    // Key names are case-insensitive.
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    InputFrame Poll() override;

    bool pressed() const { return pressed_; }
    Vector2 position() const { return position_; }

private:
    bool pressed_ = false;
    bool downEdge_ = false, upEdge_ = false;
    Vector2 position_;
    std::set<std::string> held_, downEdges_, upEdges_;
};

// Event input plus a queue of steps, one applied at the start of each poll, for scripted sessions.
class ScriptedInput : public EventInput {
public:
    // Down in the next polled frame, up in the one after.
    void Tap(Vector2 position);
    // Down at `from`, then `frames` frames moving evenly to `to`, then (if release) up there in the frame after.
    void Drag(Vector2 from, Vector2 to, int frames, bool release = true);
    // Polls that change nothing.
    void Wait(int frames);
    // Key down in the next polled frame, up in the one after.
    void PressKey(std::string_view key);
    // Any step.
    void Then(std::function<void(ScriptedInput&)> step) { steps_.push_back(std::move(step)); }
    size_t pendingSteps() const { return steps_.size(); }
    InputFrame Poll() override;

private:
    std::deque<std::function<void(ScriptedInput&)>> steps_;
};

namespace Input {
// Installs the source (null: nothing is ever pressed). Keeps this frame's state until the next Sample.
void SetSource(std::shared_ptr<InputSource> source);
InputSource* source();
// Reads the source; the UI system calls it at the start of every frame's PreUpdate.
void Sample();
// Forgets the frame's state and the source (tests).
void Reset();
// Reads as nothing pressed for the rest of this frame.
void ResetInputAxes();

bool GetTouchDown();
bool GetTouchHeld();
bool GetTouchUp();
Vector2 touchPosition();
// 1 while the touch is held or went down this frame, else 0.
int touchCount();
// Button 0 is the touch; other buttons are never pressed.
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();

bool GetKeyDown(std::string_view key);
bool GetKey(std::string_view key);
bool GetKeyUp(std::string_view key);

const InputFrame& frame();
}  // namespace Input

}  // namespace engine
