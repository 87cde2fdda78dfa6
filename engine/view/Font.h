// A font asset: the name content uses and the face the front-end loads for it.
#pragma once

#include <string>

namespace engine {

struct Font {
    std::string name;
    // A fontconfig family such as "Noto Sans CJK SC"; the front-end finds the file. Emoji always come from the
    // colour emoji font, whatever the text's font.
    std::string family = "Noto Sans CJK SC";
    bool bold = false;
};

}  // namespace engine
