// The preference store opening a damaged file: the bytes are written as the store's file, the store is opened
// through its public constructor, every key is read back, and one value is written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetSink({});
        char base[] = "/tmp/restaurant-fuzz-prefs-XXXXXX";
        if (!mkdtemp(base)) std::abort();
        return std::filesystem::path(base);
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
    const std::filesystem::path file = folder / "prefs.db";
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        engine::PreferenceStore store(file);
        for (const char* key : {"levelNumber", "CoinCount", "gems", "playtime0", "LVL0Grillraw"}) {
            store.GetInt(key, 1);
            store.GetFloat(key, 1.0f);
            store.GetString(key, "x");
            store.HasKey(key);
        }
        store.SetInt("levelNumber", 3);
    }
    return 0;
}
