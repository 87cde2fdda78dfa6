// The cook's emotes of three kinds (celebrate, defeat, idle): which are unlocked and which one of each is chosen.
#include "cosmetics/EmoteManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

void EmoteManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(this);
        return;
    }
    Instance = this;
    world().KeepAcrossLoads(&sceneObject());
    celebrateIndex = ReadIndex("celebrateIndex", celebrateCount);
    defeatIndex = ReadIndex("defeatIndex", defeatCount);
    idleIndex = ReadIndex("idleIndex", idleCount);
    celebrate_.Load("celebrate", celebrateCount);
    defeat_.Load("defeat", defeatCount);
    idle_.Load("idle", idleCount);
}

void EmoteManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

int EmoteManager::ReadIndex(const char* key, int count) {
    // Until the player chooses, each start shows a different emote. A kind with one emote (or none) has nothing
    // to draw, and takes nothing from the game's random sequence, which guests and orders also draw from.
    if (!engine::Prefs::HasKey(key)) return count > 1 ? engine::Random::Range(0, count) : 0;
    return engine::Prefs::GetInt(key, 0);
}

void EmoteManager::Choose(const UnlockList& list, int& index, int count, const char* key, int i) {
    if (!list.IsUnlocked(i)) return;
    index = std::clamp(i, 0, count - 1);
    engine::Prefs::SetInt(key, index);
}
