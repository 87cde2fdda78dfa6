// The build's Android custom settings: the package mode and the per-channel feedback texts.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/core/Component.h"

enum class PackageMode { none = 0, common = 1, sucai = 2, cheat = 3, money = 4 };

class AndroidManager : public engine::Component {
public:
    static constexpr const char* SETTING = "CustomSettings";
    static constexpr const char* SIGN_PACKAGEMODE = "PackageMode";
    // The build setting RESTAURANT_PACKAGEMODE_MARKER; never written to the log.
    static constexpr const char* PWD_PACKAGEMODE = RESTAURANT_PACKAGEMODE_MARKER;
    static constexpr const char* FEEDBACK = "Feedback";

    // Created on first use on an object named "AndroidManager"; null only while no world exists.
    static AndroidManager* Instance();

    // Read from the Android side on first use.
    const std::map<std::string, std::string>& Settings();
    // "" for an unknown key; the package mode counts only when it carries the build's marker.
    std::string FindValue(const std::string& key);
    PackageMode PcgMode();
    std::string GetFeedBackInfo(const std::string& key);

    // "a_1|b_2": entries at "|", key and value at "_"; further parts are dropped and the first key wins.
    static std::map<std::string, std::string> ParseSettings(const std::string& text);
    // A member name in any case; anything else is none.
    static PackageMode ParsePackageMode(const std::string& text);

private:
    std::map<std::string, std::string> settings;
    bool loaded_ = false;

    static inline engine::Handle<AndroidManager> instance_;
    static inline std::mutex lock_;
};
