// The debug-menu row for the level number; each button changes the state, then the label shows the new value.
#include "channel/LevelCheatHandler.h"

#include <string>

#include "channel/CheatsManager.h"
#include "engine/ui/Text.h"

void LevelCheatHandler::OnEnable() { Refresh(); }

void LevelCheatHandler::Refresh() {
    if (engine::Text* label = LevelText.Get())
        label->SetText("Level " + std::to_string(CheatsManager::GetCurrentLevel()));
}

void LevelCheatHandler::Next() {
    CheatsManager::AddLevel(1);
    Refresh();
}

void LevelCheatHandler::Previous() {
    CheatsManager::AddLevel(-1);
    Refresh();
}
