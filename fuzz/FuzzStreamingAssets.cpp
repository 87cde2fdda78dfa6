// Streaming-asset names on arbitrary bytes, read from a folder that holds one file and, beside the folder, a file
// that no name may reach.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "platform/StreamingAssets.h"

namespace {

std::string MakeFolder() {
    char base[] = "/tmp/restaurant-fuzz-assets-XXXXXX";
    if (!mkdtemp(base)) std::abort();
    const std::string root = base;
    const std::string folder = root + "/StreamingAssets";
    if (mkdir(folder.c_str(), 0700) != 0) std::abort();
    for (const std::string& path : {folder + "/config.txt", root + "/secret.txt"}) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::abort();
        std::fputs(path.ends_with("secret.txt") ? "secret" : "showSplash", f);
        std::fclose(f);
    }
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::FolderStreamingAssets assets = [] {
        engine::Log::SetSink({});
        return platform::FolderStreamingAssets(MakeFolder());
    }();
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string text = assets.ReadText(name);
    if (text == "secret") std::abort();  // a name led outside the folder
    return 0;
}
