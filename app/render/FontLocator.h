// Finds the text and emoji font files through fontconfig, with the Debian install paths as a fallback.
#pragma once

#include <string>

namespace render {

struct FontFile {
    std::string path;  // empty when nothing was found
    int faceIndex = 0;
    bool found() const { return !path.empty(); }
};

struct FontFiles {
    FontFile text;   // Noto Sans CJK SC
    FontFile bold;   // its Bold weight; not found: bold text is emboldened from the regular face
    FontFile emoji;  // Noto Color Emoji
};

// Asks fontconfig for the family and accepts its answer only when the matched family is really that one
// (fontconfig always returns *some* font); otherwise tries the Debian paths of fonts-noto-cjk and
// fonts-noto-color-emoji. The bold face is accepted only when fontconfig's match is that family at a bold weight.
// Logs which file was chosen, or an error naming the missing package (a missing bold face is only a warning).
FontFiles LocateFonts();

}  // namespace render
