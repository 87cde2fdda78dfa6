/*
 * Makes one virtual call per item, in vector order; entries must not be null.
 */
#include "bench/support/PlainLoop.h"

namespace bench {

void UpdateAll(const std::vector<std::unique_ptr<Updatable>>& items) {
    for (const auto& p : items) p->OnUpdate();
}

}  // namespace bench
