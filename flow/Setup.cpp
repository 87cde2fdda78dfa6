// A new install starts with haptics off; "hasPlayed" remembers that the first launch got this far.
#include "flow/Setup.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "platform/Services.h"
#include "ui/HapticManager.h"

void Setup::OnStart() {
    world().SetTargetFrameRate(30);
    platform::PublisherKit& kit = *platform::Services::Instance().kit;
    if (engine::Prefs::GetInt(SaveKeys::BoughtNoAds, 0) == 1 && !kit.IsPremium()) kit.SetPremium(true);
    kit.ShowBanner();
    if (engine::Prefs::GetInt(SaveKeys::HasPlayed, 0) == 0) {
        HapticManager::DisableHaptic();
        engine::Prefs::SetInt(SaveKeys::HasPlayed, 1);
    }
}
