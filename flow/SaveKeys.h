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

// Bounds of what the game stores. A level number near the int limit would overflow at the next level, so it is
// read back within MaxLevelNumber; wallets may hold up to the int limit (additions stop there), never below 0.
inline constexpr int MaxLevelNumber = 999999;
inline constexpr int MaxCoins = 2147483647;
inline constexpr int MaxGems = 2147483647;
inline constexpr float MaxPlaytime = 1.0e9f;  // seconds; reported as an int

// The int stored under `key` (`fallback` when there is none), brought within lo..hi. A stored value outside is
// replaced by the nearest bound, in the store too, with one warning naming the key and both values: a damaged or
// edited save must neither overflow a counter nor leave a pad that can never be paid.
int ReadClampedInt(std::string_view key, int fallback, int lo, int hi);
// The same for a float; a stored NaN reads as `lo`.
float ReadClampedFloat(std::string_view key, float fallback, float lo, float hi);
// "levelNumber", read within 0..MaxLevelNumber.
int StoredLevelNumber();

std::string Started(int levelNumber);       // "started" + n
std::string Playtime(int levelNumber);      // "playtime" + n
std::string InitialCoins(int levelNumber);  // "InitialCoions_" + n (the spelling is the stored one)
std::string LevelStars(int levelNumber);    // "Level" + n + "Stars"

}  // namespace SaveKeys
