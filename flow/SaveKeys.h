// Every preference key that carries a level number is formed here, so stations never spell one by hand.
#pragma once

#include <string>
#include <string_view>

namespace SaveKeys {

// "LVL" + level (decimal, no leading zeros) + object name, no separators: level 3, "Grill" -> "LVL3Grill".
std::string LevelPrefix(int levelNumber, std::string_view objectName);
// LevelPrefix + suffix: level 3, "Grill", "raw" -> "LVL3Grillraw".
std::string LevelKey(int levelNumber, std::string_view objectName, std::string_view suffix);
// The same for the level being played: the level manager's number, or the stored "levelNumber" when no
// restaurant scene is loaded.
std::string CurrentLevelPrefix(std::string_view objectName);
std::string CurrentLevelKey(std::string_view objectName, std::string_view suffix);

inline constexpr const char* LevelNumber = "levelNumber";
inline constexpr const char* HasPlayed = "hasPlayed";
inline constexpr const char* BoughtNoAds = "boughtNoAds";
inline constexpr const char* Coins = "CoinCount";
inline constexpr const char* Gems = "gems";
inline constexpr const char* Stars = "stars";

std::string Started(int levelNumber);       // "started" + n
std::string Playtime(int levelNumber);      // "playtime" + n
std::string InitialCoins(int levelNumber);  // "InitialCoions_" + n (the spelling is the stored one)
std::string LevelStars(int levelNumber);    // "Level" + n + "Stars"

}  // namespace SaveKeys
