// Remote-configuration values by field name, read into a game record with per-field defaults.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// What the kit delivers for one typed remote item. The game's record type keeps its own defaults and
// reads each field by name:
//     ABTestRemoteConfig config;                 // defaults
//     record.Read("DailyReward", config.DailyReward);
// A field that is absent keeps the default silently; a field whose value cannot be read as the
// target type keeps the default and logs a warning naming the field and the value.
class RemoteRecord {
public:
    using Value = std::variant<bool, double, std::string>;

    void Set(std::string field, Value value) { fields_[std::move(field)] = std::move(value); }
    void Set(std::string field, int value) { Set(std::move(field), Value(static_cast<double>(value))); }
    void Set(std::string field, float value) { Set(std::move(field), Value(static_cast<double>(value))); }
    bool Has(std::string_view field) const { return fields_.find(field) != fields_.end(); }
    const std::map<std::string, Value, std::less<>>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    // Each returns true when `out` was assigned.
    // bool: true/false, numbers 1/0, text "true"/"false"/"1"/"0" in any case.
    bool Read(std::string_view field, bool& out) const;
    // int: whole numbers in range, decimal text.
    bool Read(std::string_view field, int& out) const;
    // float: finite numbers within float range, decimal text.
    bool Read(std::string_view field, float& out) const;
    // string: text as is when it is UTF-8, numbers in shortest decimal form, bools as "true"/"false".
    bool Read(std::string_view field, std::string& out) const;

    template <class T>
    T Get(std::string_view field, T fallback) const {
        Read(field, fallback);
        return fallback;
    }

    // Value as text for logs and call records.
    static std::string ToText(const Value& value);

private:
    const Value* Find(std::string_view field) const;
    std::map<std::string, Value, std::less<>> fields_;
};

}  // namespace platform
