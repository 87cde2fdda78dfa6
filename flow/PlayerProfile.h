// The lasting wallet of gems and stars, created on first use and kept for the whole run.
#pragma once

#include "engine/core/Component.h"

class PlayerProfile : public engine::Component {
public:
    // Creates the "PlayerProfile" object on first use.
    static PlayerProfile* Instance();

    int gems() const { return gems_; }
    int stars() const { return stars_; }

    void AddGems(int amt);
    // Refused when it would leave a negative balance; 0 always succeeds.
    bool UseGems(int amt);
    void AddStars(int amt);
    bool UseStars(int amt);

    // Forgets the profile so the next Instance() sets up afresh, as a new run would.
    static void ResetForTests() { instance_.Reset(); }

private:
    void SetupProfile();

    static inline engine::Handle<PlayerProfile> instance_;
    int gems_ = 0;
    int stars_ = 0;
};
