// Key spelling for per-level state.
#include "flow/SaveKeys.h"

#include "engine/prefs/Prefs.h"
#include "flow/LevelManager.h"

namespace SaveKeys {

// Joins the parts with no separator: level 3 and object "Oven" give "LVL3Oven", and LevelKey adds
// its suffix after that. An object name should not begin with a digit, since level 1 with "2A" and
// level 12 with "A" give the same key.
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
// A live manager's number comes first; scenes without one use the stored number.
int CurrentLevel() {
    if (LevelManager* lm = LevelManager::Instance.Get()) return lm->LevelNumber();
    return engine::Prefs::GetInt(LevelNumber, 0);
}
}  // namespace

std::string CurrentLevelPrefix(std::string_view objectName) { return LevelPrefix(CurrentLevel(), objectName); }
std::string CurrentLevelKey(std::string_view objectName, std::string_view suffix) {
    return LevelKey(CurrentLevel(), objectName, suffix);
}

std::string Started(int levelNumber) { return "started" + std::to_string(levelNumber); }
std::string Playtime(int levelNumber) { return "playtime" + std::to_string(levelNumber); }
// The spelling is part of the saved key, so changing it would lose the values already stored.
std::string InitialCoins(int levelNumber) { return "InitialCoions_" + std::to_string(levelNumber); }
std::string LevelStars(int levelNumber) { return "Level" + std::to_string(levelNumber) + "Stars"; }

}  // namespace SaveKeys
