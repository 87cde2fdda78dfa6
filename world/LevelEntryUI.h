// The map's level panel: names the restaurant last walked into and plays it.
#pragma once

#include "engine/core/Component.h"

class LevelEntry;
class TextLabel;

class LevelEntryUI : public engine::Component {
public:
    engine::Handle<LevelEntry> levelEntry;
    engine::Handle<TextLabel> levelText;

    // Remembers the entry and shows "第" + (its restaurant's level + 1) + "关".
    void SetLevelEntry(LevelEntry* entry);
    // Play button: enters the remembered restaurant, if any.
    void PlayLevel();
};
