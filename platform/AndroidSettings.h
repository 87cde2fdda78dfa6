// The build's Android custom-settings string, and the fixed one used off Android.
#pragma once

#include "platform/CallLog.h"

#include <memory>
#include <string>
#include <utility>

namespace platform {

class AndroidSettings {
public:
    virtual ~AndroidSettings() = default;
    // The whole string as the build returns it, "|"-separated entries; splitting it is the game's.
    virtual std::string CustomSettings() = 0;
};

// Desktop and default: a string from the settings file or flags ("" when nothing was given).
class FixedAndroidSettings : public AndroidSettings {
public:
    explicit FixedAndroidSettings(std::string value = {}) : value_(std::move(value)) {}
    std::string CustomSettings() override { return value_; }

private:
    std::string value_;
};

class ScriptedAndroidSettings : public AndroidSettings {
public:
    std::string customSettings;

    explicit ScriptedAndroidSettings(std::shared_ptr<CallLog> log = nullptr)
        : log_(log ? std::move(log) : std::make_shared<CallLog>()) {}
    std::string CustomSettings() override {
        log_->Add("android", "CustomSettings");
        return customSettings;
    }
    CallLog& Calls() { return *log_; }

private:
    std::shared_ptr<CallLog> log_;
};

}  // namespace platform
