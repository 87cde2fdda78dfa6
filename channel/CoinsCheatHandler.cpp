// The debug-menu row for the coin wallet; each button changes the state, then the label shows the new value.
#include "channel/CoinsCheatHandler.h"

#include <string>

#include "channel/CheatsManager.h"
#include "engine/ui/Text.h"

void CoinsCheatHandler::OnEnable() { Refresh(); }

void CoinsCheatHandler::Refresh() {
    if (engine::Text* label = CoinText.Get())
        label->SetText("Coins " + std::to_string(CheatsManager::GetCurrentCoins()));
}

void CoinsCheatHandler::Plus() {
    CheatsManager::AddCoins(1000000);
    Refresh();
}

void CoinsCheatHandler::Minus() {
    CheatsManager::AddCoins(-1000000);
    Refresh();
}
