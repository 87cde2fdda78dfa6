// Exactly-once completion: first call wins, a dropped completion reports its fallback.
#include "platform/OnceCompletion.h"

#include "engine/core/Log.h"

#include <utility>

namespace platform {

OnceCompletion::OnceCompletion(std::function<void(bool)> fn, bool fallback, std::string what)
    : state_(std::make_shared<State>()) {
    state_->fn = std::move(fn);
    state_->fallback = fallback;
    state_->what = std::move(what);
}

void OnceCompletion::operator()(bool value) const {
    if (state_->called) {
        engine::Log::Warning("completion of " + state_->what + " called again; ignored");
        return;
    }
    state_->called = true;
    // Moved out first: the function may drop the last copy of this completion while it runs.
    auto fn = std::move(state_->fn);
    state_->fn = nullptr;
    if (fn) fn(value);
}

bool OnceCompletion::Called() const { return state_->called; }

OnceCompletion::State::~State() {
    if (called) return;
    called = true;
    engine::Log::Warning("completion of " + what + " was dropped without an answer; reporting " +
                         (fallback ? "true" : "false"));
    if (fn) fn(fallback);
}

}  // namespace platform
