// Which of a list of cosmetics are unlocked, stored as prefix + i + "Unlocked"; the first one always is.
#pragma once

#include <string>
#include <vector>

class UnlockList {
public:
    // Reads the flags of `count` entries.
    void Load(std::string prefix, int count);
    int Count() const { return static_cast<int>(flags_.size()); }
    // False beyond the list.
    bool IsUnlocked(int i) const;
    // Nothing happens beyond the list.
    void Unlock(int i);
    // Display position -> index: `chosen` first, then the other unlocked ones ascending, then the locked ones.
    std::vector<int> SortedIndices(int chosen) const;
    std::string Key(int i) const { return prefix_ + std::to_string(i) + "Unlocked"; }

private:
    std::string prefix_;
    std::vector<bool> flags_;
};
