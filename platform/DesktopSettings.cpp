// Validation of the desktop settings file and flags: every bad value falls back to its default with a log line.
#include "platform/DesktopSettings.h"

#include "platform/CallLog.h"

#include "engine/core/Log.h"
#include "engine/core/TextCheck.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::json;

// 1 MiB, 1048576 bytes; a file of exactly this size is still accepted.
constexpr std::size_t MaxFileBytes = 1u << 20;
constexpr int MaxPrizeDays = 31;
// Fits a 32-bit int, which ReadPrize relies on when it casts the checked number.
constexpr int MaxPrizeReward = 1000000000;
// The deepest settings need four levels (kit.remoteItems.Type.field); anything much deeper is not settings, and
// a reader that recurses must never see it.
constexpr int MaxNesting = 16;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // non-ASCII bytes give where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Short JSON text of a value for log lines. The replace handler keeps dump from throwing on
// invalid UTF-8, and text over 60 bytes becomes its first 57 plus three dots.
std::string Shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Walks the document against the known keys; each problem is logged once and remembered.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

    // The log line carries the prefix, while the list handed back to the caller gets the bare
    // text.
    void Problem(const std::string& line, engine::LogLevel level = engine::LogLevel::Warning) {
        engine::Log::Write(level, "platform settings: " + line);
        problems_.push_back(line);
    }

    // The settings arrive holding their defaults, and the helpers overwrite a field only once its
    // new value has passed the checks. That is why their messages can print the current field as
    // "the default".
    void Read(const Json& doc, DesktopSettings& s) {
        if (!doc.is_object()) {
            Problem("the top level must be an object; using every default");
            return;
        }
        static const std::set<std::string> groups = {"kit", "channel", "haptics", "dailyRewards", "android",
                                                     "streamingAssets"};
        for (const auto& [key, value] : doc.items())
            if (!groups.count(key)) Problem("unknown setting '" + key + "' ignored");
        ReadKit(Group(doc, "kit"), s.kit);
        ReadChannel(Group(doc, "channel"), s.channel);
        const Json& h = Group(doc, "haptics");
        Known(h, "haptics", {"shake", "strength"});
        Bool(h, "haptics", "shake", s.haptics.enabled);
        Float(h, "haptics", "strength", s.haptics.strength, 0.0f, 4.0f);
        ReadDailyRewards(Group(doc, "dailyRewards"), s.dailyRewards);
        const Json& a = Group(doc, "android");
        Known(a, "android", {"customSettings"});
        Text(a, "android", "customSettings", s.androidCustomSettings, true);
        const Json& f = Group(doc, "streamingAssets");
        Known(f, "streamingAssets", {"folder"});
        Text(f, "streamingAssets", "folder", s.streamingAssetsFolder, false);
    }

    // Lists keys that were absent from their group, for example "defaults used for kit.cohort,
    // kit.premium". A key with a bad value is not listed, as it already has its own problem line.
    // This is information only and does not enter the problem list.
    void ReportDefaults() {
        if (defaulted_.empty()) return;
        std::string line = "defaults used for";
        for (std::size_t i = 0; i < defaulted_.size(); ++i) line += (i ? ", " : " ") + defaulted_[i];
        engine::Log::Info("platform settings: " + line);
    }

private:
    const Json& Group(const Json& doc, const char* name) {
        // Static, because the function returns a reference that callers keep using. An absent or
        // malformed group reads as an empty object, so its keys still pass through Find and are
        // recorded as defaulted.
        static const Json empty = Json::object();
        auto it = doc.find(name);
        if (it == doc.end()) return empty;
        if (!it->is_object()) {
            Problem(std::string("'") + name + "' must be an object, not " + Shown(*it) + "; using its defaults");
            return empty;
        }
        return *it;
    }

    // Only reports; an unknown key has no effect because nothing looks it up. A new setting must
    // be added to the caller's list as well as read, or it would take effect while the log says it
    // was ignored.
    void Known(const Json& group, const std::string& groupName, std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : group.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Problem("unknown setting '" + groupName + "." + key + "' ignored");
        }
    }

    // Null means the key is absent. An explicit JSON null is returned like other values, so the
    // caller's type check reports it. The pointer refers into the document and holds only while
    // that is unchanged.
    const Json* Find(const Json& group, const std::string& groupName, const char* key) {
        auto it = group.find(key);
        if (it == group.end()) {
            defaulted_.push_back(groupName + "." + key);
            return nullptr;
        }
        return &*it;
    }

    // Strict on type: 1 and the string "true" are reported and leave the default in place.
    void Bool(const Json& group, const std::string& g, const char* key, bool& out) {
        const Json* v = Find(group, g, key);
        if (!v) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
            return;
        }
        Problem(g + "." + key + " must be true or false, not " + Shown(*v) + "; using the default " + ArgText(out));
    }

    void Float(const Json& group, const std::string& g, const char* key, float& out, float lo, float hi) {
        const Json* v = Find(group, g, key);
        if (!v) return;
        if (!v->is_number()) {
            Problem(g + "." + key + " must be a number, not " + Shown(*v) + "; using the default " +
                    ArgText(static_cast<double>(out)));
            return;
        }
        const double d = v->get<double>();
        // The range is tested as a double, before narrowing, and both limits are allowed. Writing
        // it as a negated "inside" test also rejects NaN, which would pass a test for d < lo or d
        // > hi.
        if (!(d >= lo && d <= hi)) {
            Problem(g + "." + key + " = " + Shown(*v) + " is outside " + ArgText(static_cast<double>(lo)) + ".." +
                    ArgText(static_cast<double>(hi)) + "; using the default " + ArgText(static_cast<double>(out)));
            return;
        }
        out = static_cast<float>(d);
    }

    // Numbers are accepted as their decimal text, since flags cannot tell "45" the text from 45.
    bool TextOf(const Json& v, std::string& out) {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        if (v.is_number()) {
            // Integers keep their exact digits through dump; going through double would alter
            // large ones, such as 9007199254740993.
            out = v.is_number_integer() ? v.dump() : ArgText(v.get<double>());
            return true;
        }
        return false;
    }

    // allowEmpty marks the settings where an empty text is a legal value, as for the cohort; the
    // channel name and the assets folder must have one.
    void Text(const Json& group, const std::string& g, const char* key, std::string& out, bool allowEmpty) {
        const Json* v = Find(group, g, key);
        if (!v) return;
        std::string text;
        if (!TextOf(*v, text)) {
            Problem(g + "." + key + " must be text, not " + Shown(*v) + "; using the default '" + out + "'");
            return;
        }
        if (text.empty() && !allowEmpty) {
            Problem(g + "." + key + " must not be empty; using the default '" + out + "'");
            return;
        }
        out = std::move(text);
    }

    void ReadKit(const Json& k, DesktopKitSettings& s) {
        Known(k, "kit", {"initDelay", "remoteConfigInUse", "cohort", "premium", "interstitialConditionsMet",
                         "interstitialAvailable", "remoteItems"});
        Float(k, "kit", "initDelay", s.initDelay, 0.0f, 30.0f);
        Bool(k, "kit", "remoteConfigInUse", s.remoteConfigInUse);
        Text(k, "kit", "cohort", s.cohort, true);
        Bool(k, "kit", "premium", s.premium);
        Bool(k, "kit", "interstitialConditionsMet", s.interstitialConditionsMet);
        Bool(k, "kit", "interstitialAvailable", s.interstitialAvailable);
        const Json* items = Find(k, "kit", "remoteItems");
        if (!items) return;
        if (!items->is_object()) {
            Problem("kit.remoteItems must be an object of records, not " + Shown(*items) + "; none used");
            return;
        }
        for (const auto& [type, fields] : items->items()) {
            // Faults are contained at the smallest level: a type that is not an object is skipped
            // alone, and a bad field is dropped while the rest of its record is kept.
            if (!fields.is_object()) {
                Problem("kit.remoteItems." + type + " must be an object of fields, not " + Shown(fields) + "; ignored");
                continue;
            }
            RemoteRecord record;
            for (const auto& [field, value] : fields.items()) {
                if (value.is_boolean())
                    record.Set(field, value.get<bool>());
                else if (value.is_number())
                    record.Set(field, RemoteRecord::Value(value.get<double>()));
                else if (value.is_string())
                    record.Set(field, value.get<std::string>());
                else
                    Problem("kit.remoteItems." + type + "." + field + " must be true/false, a number or text, not " +
                            Shown(value) + "; ignored");
            }
            // Stored even when no field was accepted, so an empty object in the settings still
            // produces an empty record for that type.
            s.remoteItems[type] = std::move(record);
        }
    }

    void ReadChannel(const Json& c, DesktopChannelSettings& s) {
        Known(c, "channel", {"name", "rewardedSeconds", "interstitialSeconds", "autoClose", "adLoadDelay", "playAgain",
                             "ads", "configFetchSucceeds", "configFetchDelay", "config", "exitDialog"});
        Text(c, "channel", "name", s.name, false);
        Float(c, "channel", "rewardedSeconds", s.rewardedSeconds, 0.0f, 120.0f);
        Float(c, "channel", "interstitialSeconds", s.interstitialSeconds, 0.0f, 120.0f);
        Bool(c, "channel", "autoClose", s.autoClose);
        Float(c, "channel", "adLoadDelay", s.adLoadDelay, 0.0f, 600.0f);
        Bool(c, "channel", "playAgain", s.playAgain);
        Bool(c, "channel", "configFetchSucceeds", s.configFetchSucceeds);
        Float(c, "channel", "configFetchDelay", s.configFetchDelay, 0.0f, 60.0f);
        Bool(c, "channel", "exitDialog", s.exitDialog);

        if (const Json* ads = Find(c, "channel", "ads")) {
            if (!ads->is_object()) {
                Problem("channel.ads must be an object of placement outcomes, not " + Shown(*ads) + "; ignored");
            } else {
                for (const auto& [placement, value] : ads->items()) {
                    // A value that is not a string becomes empty text, which matches no outcome
                    // and so ends in the same problem line as a misspelt word. Lowering the case
                    // lets "notLoaded" match "notloaded".
                    const std::string text = value.is_string() ? Lower(value.get<std::string>()) : std::string();
                    // Left unset because each branch below either assigns it or skips to the next
                    // placement.
                    AdOutcome outcome;
                    if (text == "show")
                        outcome = AdOutcome::Show;
                    else if (text == "failed")
                        outcome = AdOutcome::Fail;
                    else if (text == "notloaded")
                        outcome = AdOutcome::NotLoaded;
                    else {
                        Problem("channel.ads." + placement + " must be \"show\", \"failed\" or \"notLoaded\", not " +
                                Shown(value) + "; ignored");
                        continue;
                    }
                    // The star sets the outcome for placements without their own entry. {"*":
                    // "notLoaded", "shop": "show"} leaves only "shop" loadable, and the order of
                    // the two keys does not matter because they are stored apart.
                    if (placement == "*")
                        s.defaultOutcome = outcome;
                    else
                        s.outcomes[placement] = outcome;
                }
            }
        }
        if (const Json* config = Find(c, "channel", "config")) {
            if (!config->is_object()) {
                Problem("channel.config must be an object of values, not " + Shown(*config) + "; ignored");
            } else {
                for (const auto& [key, value] : config->items()) {
                    std::string text;
                    // Booleans, null, lists and objects have no text form here, so they are
                    // reported and skipped; the other keys are kept.
                    if (TextOf(value, text))
                        s.config[key] = std::move(text);
                    else
                        Problem("channel.config." + key + " must be text or a number, not " + Shown(value) + "; ignored");
                }
            }
        }
    }

    // Returns false when the prize cannot be used, possibly with `out` half filled, so the caller
    // must discard it. An unknown key is only reported and does not reject the prize.
    bool ReadPrize(const Json& p, std::size_t index, DailyPrize& out) {
        const std::string where = "dailyRewards.prizes[" + std::to_string(index) + "]";
        if (!p.is_object()) {
            Problem(where + " must be an object, not " + Shown(p));
            return false;
        }
        for (const auto& [key, value] : p.items())
            if (key != "type" && key != "reward" && key != "replaceType" && key != "replaceReward")
                Problem("unknown setting '" + where + "." + key + "' ignored");
        auto type = [&](const char* key, PrizeType& t) {
            auto it = p.find(key);
            // A missing key, a value that is not a string and an unknown name all end as nullopt
            // and share one message.
            const auto parsed = (it != p.end() && it->is_string()) ? ParsePrizeType(it->get<std::string>()) : std::nullopt;
            if (!parsed) Problem(where + "." + key + " must name a prize type (Coins, Gems, BoosterX2, RollerBlades, Magnet, Skin, Infinite)");
            if (parsed) t = *parsed;
            return parsed.has_value();
        };
        auto amount = [&](const char* key, int& n) {
            auto it = p.find(key);
            // Compares the number with its truncated self, so 5 and 5.0 pass and 5.5 does not.
            // `whole` is false for a missing key, and the next test stops there before touching
            // the end iterator.
            const bool whole = it != p.end() && it->is_number() && std::trunc(it->get<double>()) == it->get<double>();
            if (!whole || it->get<double>() < 0 || it->get<double>() > MaxPrizeReward) {
                Problem(where + "." + key + " must be a whole number 0.." + std::to_string(MaxPrizeReward));
                return false;
            }
            n = static_cast<int>(it->get<double>());
            return true;
        };
        // Stops at the first failure, so a prize with a bad type and a bad reward reports only the
        // type.
        if (!type("type", out.type) || !amount("reward", out.reward)) return false;
        const bool hasType = p.contains("replaceType"), hasReward = p.contains("replaceReward");
        // Half a replacement is rejected: a type without an amount, or the reverse, would
        // otherwise leave the missing half at its default of Coins or 0.
        if (hasType != hasReward) {
            Problem(where + " needs both replaceType and replaceReward, or neither");
            return false;
        }
        out.hasReplace = hasType;
        if (hasType && (!type("replaceType", out.replaceType) || !amount("replaceReward", out.replaceReward))) return false;
        return true;
    }

    void ReadDailyRewards(const Json& d, DesktopDailyRewardsSettings& s) {
        Known(d, "dailyRewards", {"prizes"});
        const Json* prizes = Find(d, "dailyRewards", "prizes");
        if (!prizes) return;
        // An empty list is refused too, since a table without days would leave nothing to claim.
        if (!prizes->is_array() || prizes->empty() || prizes->size() > MaxPrizeDays) {
            Problem("dailyRewards.prizes must be a list of 1.." + std::to_string(MaxPrizeDays) +
                    " prizes; using the default table");
            return;
        }
        // Built aside and moved in only when complete. A prize's day is its position, so skipping
        // a bad entry would shift the later ones: without entry 2 of 7, day 3's prize would be
        // given on day 2.
        std::vector<DailyPrize> table;
        for (std::size_t i = 0; i < prizes->size(); ++i) {
            DailyPrize prize;
            if (!ReadPrize((*prizes)[i], i, prize)) {
                Problem("using the default prize table");
                return;
            }
            table.push_back(prize);
        }
        s.prizes = std::move(table);
    }

    std::vector<std::string>& problems_;
    std::vector<std::string> defaulted_;
};

Json ParseJson(std::string_view text, const std::string& what, Reader& reader) {
    std::string why;
    // The text check runs before the parser so that the nesting limit is applied first. Both
    // failure paths return an empty object, not null, so Read then fills in defaults without a
    // second complaint about the top level.
    if (!engine::CheckJsonText(text, MaxNesting, why)) {
        reader.Problem(what + " cannot be read: " + why + "; using every default", engine::LogLevel::Error);
        return Json::object();
    }
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        reader.Problem(what + " is not valid JSON (" + e.what() + "); using every default", engine::LogLevel::Error);
        return Json::object();
    }
}

// The flag value as JSON: true/false, a number, a list or object, else the text itself.
// `maxDepth`: how deep a list or object value may nest below the flag's own keys.
bool FlagValue(const std::string& text, Json& out, Reader& reader, const std::string& flag, int maxDepth) {
    // Only the exact lower-case words become booleans; "True" stays text, which Bool then rejects
    // with a message.
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    // A leading bracket or brace commits the value to being JSON. If it fails to parse, the flag
    // is dropped and not taken as text, so a mistyped list is reported for what it is.
    if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
        std::string why;
        if (!engine::CheckJsonText(text, maxDepth, why)) {
            reader.Problem("flag " + flag + ": value cannot be read (" + why + "); ignored");
            return false;
        }
        try {
            out = Json::parse(text);
            return true;
        } catch (const Json::exception& e) {
            reader.Problem("flag " + flag + ": value is not valid JSON (" + e.what() + "); ignored");
            return false;
        }
    }
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                          text.front() == '.')) {
        // Parsed without exceptions: a failure gives a discarded value, which is not a number, and
        // the text is kept as it stands. So "45" becomes a number, while "1.2.3" stays text.
        const Json number = Json::parse(text, nullptr, false);
        if (number.is_number()) {
            out = number;
            return true;
        }
    }
    out = text;
    return true;
}

// Writes one flag into the document by walking its dotted name and creating objects on the way.
// Flags are applied after the file and in command-line order, so a flag replaces the file's value
// and a later flag replaces an earlier one.
void ApplyFlag(Json& doc, const std::string& path, Json value, Reader& reader) {
    Json* node = &doc;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        // For "channel.autoClose" the first pass finds the dot at 7 and takes "channel"; the
        // second starts at 8, finds no dot and takes "autoClose" as the key to set.
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Null is what a key just created by the step below holds, so it turns into an object
        // silently. A null written in the file is treated the same way.
        if (node->is_null()) {
            *node = Json::object();
        } else if (!node->is_object()) {
            // With "kit": 5 in the file and --kit.premium=true, the 5 has to give way to an
            // object, and the loss is reported.
            reader.Problem("flag --" + path + " replaces the non-object value " + Shown(*node) + " above it");
            *node = Json::object();
        }
        if (dot == std::string::npos) {
            (*node)[key] = std::move(value);
            return;
        }
        // Indexing with a missing key inserts a null there, which the next pass turns into an
        // object.
        node = &(*node)[key];
        start = dot + 1;
    }
}

// On false the text is left untouched and the reason is already logged. `required` is set when
// --settings named the file: its absence is then a problem, whereas a missing default file is
// normal and only noted.
bool ReadFile(const std::string& path, std::string& text, bool required, Reader& reader) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (required)
            reader.Problem("no settings file '" + path + "'; using defaults");
        else
            engine::Log::Info("platform settings: no file '" + path + "'; using defaults");
        return false;
    }
    // On an error file_size returns the largest possible value and sets ec, so an unreadable size
    // is refused along with an oversized file. The size is checked before anything is read into
    // memory.
    if (std::filesystem::file_size(path, ec) > MaxFileBytes || ec) {
        reader.Problem("'" + path + "' is too large or unreadable; using defaults", engine::LogLevel::Error);
        return false;
    }
    // Binary mode keeps the bytes as they are, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reader.Problem("cannot open '" + path + "'; using defaults", engine::LogLevel::Error);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// "kit.remoteItems.T.f" is four keys deep.
int KeyDepth(const std::string& name) {
    int depth = 1;
    for (char c : name) depth += c == '.';
    return depth;
}

bool IsPlatformFlag(const std::string& arg) {
    static const char* groups[] = {"kit.", "channel.", "haptics.", "dailyRewards.", "android.", "streamingAssets."};
    // Matched without the equals sign so that a bare --settings is claimed here and answered with
    // "needs a value". The group prefixes include their dot, so --kitchen=1 is left for the other
    // arguments.
    if (arg.rfind("--settings", 0) == 0) return true;
    for (const char* g : groups)
        if (arg.rfind(std::string("--") + g, 0) == 0) return true;
    return false;
}

}  // namespace

DesktopSettings ParseDesktopSettings(std::string_view jsonText, std::vector<std::string>* problems) {
    std::vector<std::string> local;
    // The reader keeps a reference to the list, so `local` is declared before it and stands in
    // when the caller passes null. A caller's list is appended to, not cleared.
    Reader reader(problems ? *problems : local);
    DesktopSettings settings;
    reader.Read(ParseJson(jsonText, "the settings text", reader), settings);
    reader.ReportDefaults();
    return settings;
}

// Works in three steps: sort the arguments, read the file, then lay the flags over it and validate
// the merged document once. Flags therefore override the file wherever --settings stands on the
// command line, and they meet the same type and range checks.
SettingsLoad LoadDesktopSettings(const std::vector<std::string>& args, const std::string& defaultFile) {
    SettingsLoad load;
    Reader reader(load.problems);

    std::string file = defaultFile;
    bool required = false;
    std::vector<std::pair<std::string, std::string>> flags;
    for (const std::string& arg : args) {
        if (!IsPlatformFlag(arg)) {
            // Passed on in their original order and without any check, for the caller to
            // interpret.
            load.otherArgs.push_back(arg);
            continue;
        }
        // Tested before the text can enter the JSON document. The reported position counts from 1.
        if (const std::size_t bad = engine::FindInvalidUtf8(arg); bad != std::string::npos) {
            reader.Problem("flag " + engine::PrintableText(arg) + " is not valid UTF-8 (at byte " +
                           std::to_string(bad + 1) + "); ignored");
            continue;
        }
        // Splits at the first equals sign, so --channel.name=a=b sets the name to "a=b". The
        // accepted prefixes contain no equals sign, so the name is not empty and back() below is
        // valid.
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            reader.Problem("flag " + arg + " needs a value: " + arg + "=VALUE; ignored");
            continue;
        }
        const std::string name = arg.substr(2, eq - 2);
        const std::string value = arg.substr(eq + 1);
        if (name == "settings") {
            // The last --settings wins; an earlier one is dropped without being opened.
            file = value;
            required = true;
        } else if (name.find("..") != std::string::npos || name.back() == '.') {
            // Catches names such as "kit..premium" and "kit.", which would create a setting with
            // an empty key.
            reader.Problem("flag " + arg + " has an empty key; ignored");
        } else if (KeyDepth(name) > MaxNesting) {
            reader.Problem("flag " + engine::PrintableText(arg) + " has more than " + std::to_string(MaxNesting) +
                           " keys; ignored");
        } else {
            flags.emplace_back(name, value);
        }
    }

    Json doc = Json::object();
    std::string text;
    // An empty name skips the file step without a message, so --settings= runs on defaults and
    // flags alone even when a default file exists.
    if (!file.empty() && ReadFile(file, text, required, reader)) {
        // Set once the file was read, even if its content then proves to be invalid JSON.
        load.file = file;
        doc = ParseJson(text, "'" + file + "'", reader);
        // Handled here although Read has the same test, because the flags still have to be
        // applied: they go onto a fresh object instead of being lost with the bad document.
        if (!doc.is_object()) {
            reader.Problem("the top level of '" + file + "' must be an object; using every default");
            doc = Json::object();
        }
    }
    for (const auto& [name, raw] : flags) {
        Json value;
        // The flag's own keys use up part of the nesting limit. "kit.remoteItems" is two deep, so
        // its value may nest 14 more levels and the total stays within 16.
        if (FlagValue(raw, value, reader, "--" + name, MaxNesting - KeyDepth(name)))
            ApplyFlag(doc, name, std::move(value), reader);
    }
    reader.Read(doc, load.settings);
    reader.ReportDefaults();
    return load;
}

}  // namespace platform
