// Opening the skin browser through the skin manager, which keeps it to one.
#include "cosmetics/OpenSkinsButton.h"

#include "cosmetics/SkinManager.h"
#include "engine/core/Log.h"

void OpenSkinsButton::Show() {
    if (SkinManager* skins = SkinManager::Instance.Get()) skins->ShowUI();
    else engine::Log::Warning("OpenSkinsButton: no skin manager");
}
