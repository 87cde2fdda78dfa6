// Gems persist for good; stars restart at 25 each run (the stored remainder is written but never read back).
#include "flow/PlayerProfile.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"

PlayerProfile* PlayerProfile::Instance() {
    if (!instance_) {
        engine::World& world = engine::World::Current();
        engine::SceneObject* obj = world.CreateObject("PlayerProfile");
        PlayerProfile* profile = obj->AddComponent<PlayerProfile>();
        profile->SetupProfile();
        world.KeepAcrossLoads(obj);
        instance_ = profile;
    }
    return instance_.Get();
}

void PlayerProfile::SetupProfile() {
    gems_ = SaveKeys::ReadClampedInt(SaveKeys::Gems, 0, 0, SaveKeys::MaxGems);
    stars_ = 25;
}

void PlayerProfile::AddGems(int amt) {
    gems_ += amt;
    engine::Prefs::SetInt(SaveKeys::Gems, gems_);
}

bool PlayerProfile::UseGems(int amt) {
    // A negative amount would grant gems through a spend.
    if (amt < 0 || gems_ - amt < 0) return false;
    gems_ -= amt;
    engine::Prefs::SetInt(SaveKeys::Gems, gems_);
    return true;
}

void PlayerProfile::AddStars(int amt) {
    stars_ += amt;
    engine::Prefs::SetInt(SaveKeys::Stars, stars_);
}

bool PlayerProfile::UseStars(int amt) {
    if (amt < 0 || stars_ - amt < 0) return false;
    stars_ -= amt;
    engine::Prefs::SetInt(SaveKeys::Stars, stars_);
    return true;
}
