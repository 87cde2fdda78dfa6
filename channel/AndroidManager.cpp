// Splits the build's custom-settings string and answers the package mode and feedback texts from it.
#include "channel/AndroidManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/Services.h"

namespace {
// Turns the settings string of the Android side into a key-value map and answers lookups from it.
// Settings fetches and parses the string on its first call, and FindValue searches the kept map,
// taking the build's marker out of a package mode before PcgMode converts it. Split keeps empty
// pieces, so "a||b" gives three parts and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}
}  // namespace

AndroidManager* AndroidManager::Instance() {
    if (AndroidManager* m = instance_.Get()) return m;
    std::lock_guard<std::mutex> guard(lock_);
    // Looked up again under the lock: another caller may have created the manager since the first
    // look, and a second object would be made without this.
    if (AndroidManager* m = instance_.Get()) return m;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    engine::SceneObject* obj = world->CreateObject("AndroidManager");
    // Kept across scene loads so that the parsed settings live on with it.
    world->KeepAcrossLoads(obj);
    instance_ = obj->AddComponent<AndroidManager>();
    return instance_.Get();
}

std::map<std::string, std::string> AndroidManager::ParseSettings(const std::string& text) {
    std::map<std::string, std::string> result;
    for (const std::string& entry : Split(text, '|')) {
        const auto parts = Split(entry, '_');
        // An entry without "_" has no value and is skipped: "a_1|b|a_3" leaves only a=1, and an
        // empty text gives an empty map.
        if (parts.size() < 2) continue;
        result.emplace(parts[0], parts[1]);  // emplace keeps the first occurrence
    }
    return result;
}

PackageMode AndroidManager::ParsePackageMode(const std::string& text) {
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::pair<const char*, PackageMode> names[] = {{"none", PackageMode::none},
                                                                {"common", PackageMode::common},
                                                                {"sucai", PackageMode::sucai},
                                                                {"cheat", PackageMode::cheat},
                                                                {"money", PackageMode::money}};
    for (const auto& [name, mode] : names)
        if (lower == name) return mode;
    return PackageMode::none;
}

const std::map<std::string, std::string>& AndroidManager::Settings() {
    if (!loaded_) {
        // A flag rather than a test for an empty map, because a string without usable entries is
        // also a final answer and must not be fetched on every call.
        loaded_ = true;
        settings = ParseSettings(platform::Services::Instance().androidSettings->CustomSettings());
    }
    return settings;
}

std::string AndroidManager::FindValue(const std::string& key) {
    const auto& all = Settings();
    auto it = all.find(key);
    if (it == all.end()) return {};
    std::string value = it->second;
    if (key != SIGN_PACKAGEMODE) return value;
    // A package mode without the build's marker was not set by the build: ignore it.
    const std::string marker = PWD_PACKAGEMODE;
    if (value.find(marker) == std::string::npos) return {};
    // Searches from the start after each removal, so a marker formed by the joined ends goes too:
    // with a marker "XY", "XXYYcheat" becomes "XYcheat" and then "cheat".
    for (auto pos = value.find(marker); pos != std::string::npos; pos = value.find(marker))
        value.erase(pos, marker.size());
    return value;
}

PackageMode AndroidManager::PcgMode() {
    // Not logged: logs leave the device in bug reports, and the line would tell anyone which mode to write.
    return ParsePackageMode(FindValue(SIGN_PACKAGEMODE));
}

std::string AndroidManager::GetFeedBackInfo(const std::string& key) {
    // The key is the suffix only: "Mail" looks up the entry "FeedbackMail", and an entry that is
    // not there gives an empty string.
    engine::Log::Info(std::string("@@## feedback ") + FEEDBACK + key);
    return FindValue(FEEDBACK + key);
}
