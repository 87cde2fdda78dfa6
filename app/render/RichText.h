// The markup the game's texts carry (<b>, <i>, <color=#RRGGBB[AA]>, <size=N>), split into styled runs. Both the
// renderer and the headless reading of drawn texts use it, so what a test reads is what the window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace render {

struct RichRun {
    std::string text;  // UTF-8 with the tags taken out
    bool bold = false;
    bool italic = false;
    std::optional<engine::Color> color;  // the innermost <color>; none: the text's own colour
    float size = 0;                      // the innermost <size=N>'s N; 0: the text's own size
};

struct RichText {
    std::vector<RichRun> runs;  // in reading order; neighbours always differ in style; never an empty run
    std::string plain;          // every run's text, in order: what a reader sees
};

// Tags are lower case. A tag counts only when it is well formed and closed by its own end tag, nested properly
// inside the tags around it; anything else (an unclosed or unknown tag, a crossed end tag, a colour that is not
// # and 6 or 8 hex digits, a size that is not a positive number) stays in the text as typed.
RichText ParseRichText(std::string_view markup);

// ParseRichText(markup).plain.
std::string PlainText(std::string_view markup);

}  // namespace render
