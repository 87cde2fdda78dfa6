// Remote feature values on arbitrary bytes. Each line "Field=value" becomes a flag
// --kit.remoteItems.ABTestRemoteConfig.Field=value, as a tester would pass it; the record the kit would hand out
// is then read into the game's feature record, every field also read as every type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "flags/ABTestRemoteConfig.h"
#include "platform/DesktopSettings.h"
#include "platform/RemoteRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        args.push_back("--kit.remoteItems.ABTestRemoteConfig." +
                       text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const platform::SettingsLoad load = platform::LoadDesktopSettings(args, "");
    for (const auto& [type, record] : load.settings.kit.remoteItems) {
        ABTestRemoteConfig::FromRecord(record);
        for (const auto& [field, value] : record.Fields()) {
            bool b = false;
            int i = 0;
            float f = 0;
            std::string s;
            record.Read(field, b);
            record.Read(field, i);
            record.Read(field, f);
            record.Read(field, s);
        }
    }
    // The record as another kit might fill it: the raw bytes as one text value.
    platform::RemoteRecord raw;
    raw.Set("ABTestGAName", platform::RemoteRecord::Value(text));
    raw.Set(text, platform::RemoteRecord::Value(text));
    ABTestRemoteConfig::FromRecord(raw);
    int i = 0;
    float f = 0;
    bool b = false;
    raw.Read(text, i);
    raw.Read(text, f);
    raw.Read(text, b);
    return 0;
}
