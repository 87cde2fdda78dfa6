// Which of a list of cosmetics are unlocked, stored as prefix + i + "Unlocked"; the first one always is.
#include "cosmetics/UnlockList.h"

#include "engine/prefs/Prefs.h"

// Holds the unlock flags in memory and writes each unlock through to preferences. The prefix and
// the list size are set before the loop, because Key and Count depend on them.
void UnlockList::Load(std::string prefix, int count) {
    prefix_ = std::move(prefix);
    flags_.assign(static_cast<size_t>(count > 0 ? count : 0), false);
    for (int i = 0; i < Count(); ++i) flags_[static_cast<size_t>(i)] = i == 0 || engine::Prefs::GetInt(Key(i)) == 1;
}

bool UnlockList::IsUnlocked(int i) const { return i >= 0 && i < Count() && flags_[static_cast<size_t>(i)]; }

void UnlockList::Unlock(int i) {
    if (i < 0 || i >= Count()) return;
    flags_[static_cast<size_t>(i)] = true;
    engine::Prefs::SetInt(Key(i), 1);
}

// With five entries, 0, 2 and 3 unlocked and 2 chosen, the order is 2, 0, 3, 1, 4.
std::vector<int> UnlockList::SortedIndices(int chosen) const {
    std::vector<int> order;
    if (chosen >= 0 && chosen < Count()) order.push_back(chosen);
    for (bool wantUnlocked : {true, false})
        for (int i = 0; i < Count(); ++i)
            if (i != chosen && IsUnlocked(i) == wantUnlocked) order.push_back(i);
    return order;
}
