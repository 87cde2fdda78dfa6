// The debug-menu row for the gems; each button changes the state, then the label shows the new value.
#include "channel/GemCheatHandler.h"

#include <string>

#include "channel/CheatsManager.h"
#include "engine/ui/Text.h"

void GemCheatHandler::OnEnable() { Refresh(); }

void GemCheatHandler::Refresh() {
    if (engine::Text* label = CoinText.Get())
        label->SetText("Gems  " + std::to_string(CheatsManager::GetCurrentGems()));
}

void GemCheatHandler::Plus() {
    CheatsManager::AddGems(1000000);
    Refresh();
}

void GemCheatHandler::Minus() {
    CheatsManager::AddGems(-1000000);
    Refresh();
}
