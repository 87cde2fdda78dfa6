// Process-wide reactions to scene loads (overlay, ad pacing) and the pay-in counter that paces interstitials.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

// Belongs in a scene loaded once per process: a second copy would repeat every reaction.
class Global : public engine::Component {
public:
    static inline bool showBanner = false;
    static inline int GameUpgradeOrUnlockTimes = 0;

    bool showGamingInterstitial = false;

    static void AddGameUpgradeOrUnlockTimes();
    static void ResetGameUpgradeOrUnlockTimes() { GameUpgradeOrUnlockTimes = 0; }

    Global();
    Global(const Global& o);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    void HideMiniVideoAgain();

    int sceneToken_ = 0;
};
