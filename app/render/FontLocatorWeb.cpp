// The browser has no fontconfig: the page's data package holds the fonts at fixed paths (scripts/web.sh puts the
// CJK faces there, cut down to the characters the game can show).
#include "app/render/FontLocator.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace render {
namespace {
FontFile Fixed(const char* path, bool required) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Info(std::string("render: font ") + path);
        return {path, 0};
    }
    if (required) engine::Log::Error(std::string("render: font ") + path + " is missing from the page's data");
    else engine::Log::Info(std::string("render: no ") + path + " in the page's data");
    return {};
}
}  // namespace

FontFiles LocateFonts() {
    FontFiles files;
    files.text = Fixed("/fonts/NotoSansCJKsc-Regular.otf", true);
    files.bold = Fixed("/fonts/NotoSansCJKsc-Bold.otf", false);
    files.emoji = Fixed("/fonts/NotoColorEmoji.ttf", false);
    return files;
}

}  // namespace render
