// The cook's emotes of three kinds (celebrate, defeat, idle): which are unlocked and which one of each is chosen.
#pragma once

#include <vector>

#include "cosmetics/UnlockList.h"
#include "engine/core/Component.h"

// Keeps a count, a chosen index and an unlock list for each emote kind, and sends all three kinds
// through the same two private helpers. OnCreate restores the lists and indices from preferences,
// so the counts must be set before it runs. The first manager survives scene loads and a later one
// destroys itself. Choosing a locked emote changes nothing; an accepted choice is saved at once.
class EmoteManager : public engine::Component {
public:
    static inline engine::Handle<EmoteManager> Instance;

    int celebrateCount = 0;
    int defeatCount = 0;
    int idleCount = 0;
    int celebrateIndex = 0;
    int defeatIndex = 0;
    int idleIndex = 0;

    void UnlockCelebrate(int i) { celebrate_.Unlock(i); }
    void UnlockDefeat(int i) { defeat_.Unlock(i); }
    void UnlockIdle(int i) { idle_.Unlock(i); }
    bool IsCelebrateUnlocked(int i) const { return celebrate_.IsUnlocked(i); }
    bool IsDefeatUnlocked(int i) const { return defeat_.IsUnlocked(i); }
    bool IsIdleUnlocked(int i) const { return idle_.IsUnlocked(i); }
    // Only an unlocked emote can be chosen.
    void SetCelebrateIndex(int i) { Choose(celebrate_, celebrateIndex, celebrateCount, "celebrateIndex", i); }
    void SetDefeatIndex(int i) { Choose(defeat_, defeatIndex, defeatCount, "defeatIndex", i); }
    void SetIdleIndex(int i) { Choose(idle_, idleIndex, idleCount, "idleIndex", i); }
    std::vector<int> GetSortedCelebrateUnlockedIndices() const { return celebrate_.SortedIndices(celebrateIndex); }
    std::vector<int> GetSortedDefeatUnlockedIndices() const { return defeat_.SortedIndices(defeatIndex); }
    std::vector<int> GetSortedIdleUnlockedIndices() const { return idle_.SortedIndices(idleIndex); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Choose(const UnlockList& list, int& index, int count, const char* key, int i);
    // A random pick is not stored, so only a successful Choose makes an index last into the next
    // start.
    static int ReadIndex(const char* key, int count);

    UnlockList celebrate_;
    UnlockList defeat_;
    UnlockList idle_;
};
