// fontconfig lookup of the game's two font families.
#include "app/render/FontLocator.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string_view>

namespace render {
namespace {

// Resolves the regular, bold and emoji fonts one after another. For each, Locate asks MatchFamily,
// tries fixed paths when that returns an empty result, and logs the outcome. The three lookups
// share one fontconfig configuration, which LocateFonts creates before them and destroys after the
// last. If it could not be created, MatchFamily returns empty for the null pointer and the fixed
// paths still get their turn.
FontFile MatchFamily(FcConfig* config, std::string_view family, bool bold = false) {
    FontFile result;
    if (!config) return result;
    FcPattern* pattern = FcPatternCreate();
    // A string_view need not end in a zero byte, which the C call relies on, hence the copy.
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    else FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // FcFontMatch expects a pattern that has been through both substitutions, so these two calls
    // come first.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &status);
    if (match) {
        bool familyMatches = false;
        FcChar8* value = nullptr;
        // A font can list several family names, for instance one per language, so an exact match
        // with any of them counts.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
            if (family == reinterpret_cast<const char*>(value)) familyMatches = true;
        }
        // Without a bold face fontconfig answers with the regular one; that is no bold face.
        int weight = 0;
        if (bold && (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch || weight < FC_WEIGHT_BOLD))
            familyMatches = false;
        FcChar8* file = nullptr;
        int index = 0;
        if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file string belongs to the match pattern and must be copied before
            // FcPatternDestroy. A match without an index keeps face 0.
            result.path = reinterpret_cast<const char*>(file);
            result.faceIndex = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

FontFile FirstExisting(std::initializer_list<FontFile> candidates) {
    std::error_code ec;
    // Earlier candidates win. With the error code overload a missing or unreadable path yields
    // false instead of an exception, and the search goes on.
    for (const FontFile& f : candidates)
        if (std::filesystem::is_regular_file(f.path, ec)) return f;
    return {};
}

FontFile Locate(FcConfig* config, std::string_view family, std::initializer_list<FontFile> debianPaths,
                std::string_view package, bool bold = false) {
    FontFile file = MatchFamily(config, family, bold);
    if (!file.found()) file = FirstExisting(debianPaths);
    const std::string what = "\"" + std::string(family) + "\"" + (bold ? " bold" : "");
    if (file.found()) {
        engine::Log::Info("render: font " + what + " from " + file.path + " face " + std::to_string(file.faceIndex));
    } else if (bold) {
        engine::Log::Warning("render: font " + what + " not found (install " + std::string(package) +
                             "); bold text is emboldened from the regular face");
    } else {
        engine::Log::Error("render: font \"" + std::string(family) + "\" not found (install " + std::string(package) +
                           ")");
    }
    return file;
}

}  // namespace

FontFiles LocateFonts() {
    // A private configuration, destroyed afterwards: the process-wide one would stay allocated until exit.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FontFiles files;
    // The .ttc files are collections of several faces, so the fallback needs a face index as well
    // as a path. FontSystem checks the family of the face it opens and searches the file if the
    // index is off.
    files.text = Locate(config, "Noto Sans CJK SC",
                        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                         {"/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Regular.ttc", 2}},
                        "fonts-noto-cjk");
    files.bold = Locate(config, "Noto Sans CJK SC",
                        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
                         {"/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Bold.ttc", 2}},
                        "fonts-noto-cjk", true);
    files.emoji = Locate(config, "Noto Color Emoji", {{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0}},
                         "fonts-noto-color-emoji");
    if (config) FcConfigDestroy(config);
    return files;
}

}  // namespace render
