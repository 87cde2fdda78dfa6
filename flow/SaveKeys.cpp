// Key spelling for per-level state.
#include "flow/SaveKeys.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "flow/LevelManager.h"

namespace SaveKeys {

// Spells the keys of per-level state and reads stored numbers back within bounds. The CurrentLevel
// functions get their number from the running LevelManager, or from the store when there is none.
// The clamped readers repair the store as they read, so a bad value is normally warned about once.
std::string LevelPrefix(int levelNumber, std::string_view objectName) {
    std::string key = "LVL" + std::to_string(levelNumber);
    key += objectName;
    return key;
}

std::string LevelKey(int levelNumber, std::string_view objectName, std::string_view suffix) {
    std::string key = LevelPrefix(levelNumber, objectName);
    key += suffix;
    return key;
}

namespace {
// Once NextLevel has run, the manager already holds the next number, so keys formed after it
// belong to the next level.
int CurrentLevel() {
    if (LevelManager* lm = LevelManager::Instance.Get()) return lm->LevelNumber();
    return StoredLevelNumber();
}

std::string Text(float v) { return std::to_string(v); }
}  // namespace

int ReadClampedInt(std::string_view key, int fallback, int lo, int hi) {
    // A missing key returns the fallback as it is, neither clamped nor written to the store.
    if (!engine::Prefs::HasKey(key)) return fallback;
    const int stored = engine::Prefs::GetInt(key, fallback);
    // For the level number, a stored -4 becomes 0 and 1000000 becomes 999999.
    const int value = stored < lo ? lo : stored > hi ? hi : stored;
    if (value != stored) {
        engine::Log::Warning("save: '" + std::string(key) + "' = " + std::to_string(stored) + " is outside " +
                             std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(value));
        engine::Prefs::SetInt(key, value);
    }
    return value;
}

float ReadClampedFloat(std::string_view key, float fallback, float lo, float hi) {
    if (!engine::Prefs::HasKey(key)) return fallback;
    const float stored = engine::Prefs::GetFloat(key, fallback);
    // NaN compares false with both bounds and would slip through the clamp, so it is tested first.
    const float value = std::isnan(stored) ? lo : stored < lo ? lo : stored > hi ? hi : stored;
    if (value != stored || std::isnan(stored)) {
        engine::Log::Warning("save: '" + std::string(key) + "' = " + Text(stored) + " is outside " + Text(lo) + ".." +
                             Text(hi) + "; using " + Text(value));
        engine::Prefs::SetFloat(key, value);
    }
    return value;
}

int StoredLevelNumber() { return ReadClampedInt(LevelNumber, 0, 0, MaxLevelNumber); }

std::string CurrentLevelPrefix(std::string_view objectName) { return LevelPrefix(CurrentLevel(), objectName); }
std::string CurrentLevelKey(std::string_view objectName, std::string_view suffix) {
    return LevelKey(CurrentLevel(), objectName, suffix);
}

// Changing this text would make levels already begun look unplayed, and their start would be
// reported and the wallet reset again.
std::string Started(int levelNumber) { return "started" + std::to_string(levelNumber); }
std::string Playtime(int levelNumber) { return "playtime" + std::to_string(levelNumber); }
std::string InitialCoins(int levelNumber) { return "InitialCoions_" + std::to_string(levelNumber); }
std::string LevelStars(int levelNumber) { return "Level" + std::to_string(levelNumber) + "Stars"; }

}  // namespace SaveKeys
