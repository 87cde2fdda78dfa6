// The desktop settings on arbitrary bytes: as the settings text, as a settings file, and split at newlines into
// command-line flags (each line one argument, so flag names, values and their JSON are all reached).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/DesktopSettings.h"

namespace {

std::string TempFile() {
    char name[] = "/tmp/restaurant-fuzz-settings-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = [] {
        engine::Log::SetSink({});
        return TempFile();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::ParseDesktopSettings(text);

    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    platform::LoadDesktopSettings({"--settings=" + file}, "");

    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        args.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    platform::LoadDesktopSettings(args, "");
    return 0;
}
