// A completion that runs exactly once, also when its holder forgets it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Copies share one state. The first call runs the wrapped function; later calls are ignored with a
// warning. When the last copy is destroyed without any call, the function runs with `fallback` and a
// warning is logged, so a service that loses a request still releases whoever waits for it.
class OnceCompletion {
public:
    OnceCompletion(std::function<void(bool)> fn, bool fallback, std::string what);

    void operator()(bool value) const;
    bool Called() const;

private:
    struct State {
        std::function<void(bool)> fn;
        bool fallback = false;
        bool called = false;
        std::string what;
        ~State();
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
