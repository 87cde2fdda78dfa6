// The coin carry-over offer: a number of coins, drawn from the band of coins held when the previous level was
// completed, granted for a rewarded video.
#pragma once

#include <vector>

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}
class TextLabel;

// One band of previous-level coin counts and the coins granted for it; both ranges are closed.
struct AllotStartCoins {
    int minSaveCount = 0;
    int maxSaveCount = 0;
    int randomMinCount = 0;
    int randomMaxCount = 0;

    static void Fields(engine::FieldList<AllotStartCoins>& f);
    bool operator==(const AllotStartCoins&) const = default;
};

class CoinInheritCanvas : public engine::Component {
public:
    static inline engine::Handle<CoinInheritCanvas> Instance;
    static constexpr const char* Placement = "level_up_mfzs";
    static constexpr const char* Key = "LastLevelCoins";
    static constexpr float ShowDelay = 0.5f;

    engine::Handle<engine::SceneObject> popup;
    engine::Handle<TextLabel> coinReward;
    // Clicking it is ShowRV.
    engine::Handle<engine::Button> rvButton;
    std::vector<AllotStartCoins> allotStartCoins;
    // The amount on offer.
    int GetCoins = 0;
    bool showing = false;

    // Shows nothing while showing, without a pending carry-over, or without a video to pay for it.
    void ShowUI();
    // The first band holding lastCoins, else the band with the largest maxSaveCount; 0 for no bands at all.
    int GetStartCoins(int lastCoins) const;
    void ShowRV();
    // A skipped video leaves the offer open and pending.
    void HandleRVReward(bool shouldReward);
    void Close() { HideUI(); }
    void CloseRV() { HideUI(); }
    void HideUI();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfterDelay();

    engine::RoutineId showRoutine{};
    bool videoPending = false;
};
