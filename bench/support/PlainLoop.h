// The baseline of the frame benchmark: a plain loop of virtual calls.
#pragma once

#include <memory>
#include <vector>

namespace bench {

struct Updatable {
    virtual ~Updatable() = default;
    virtual void OnUpdate() = 0;
};

// Compiled apart from every implementation of Updatable, as the engine's frame is compiled apart from the
// game's components. In the same file the compiler sees the only implementation and replaces the call with its
// body, and the loop measures no virtual call at all.
void UpdateAll(const std::vector<std::unique_ptr<Updatable>>& items);

}  // namespace bench
