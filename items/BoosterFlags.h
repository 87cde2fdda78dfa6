// Process-wide booster states that item code reads; the booster services set them.
#pragma once

struct BoosterFlags {
    // An infinite-stack period is running: stack labels read "无限" instead of their fill.
    static inline bool infiniteStackEnabled = false;
};
