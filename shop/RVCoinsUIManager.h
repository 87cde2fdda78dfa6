// The rewarded coin-multiplier offer for VIP coin piles: take the pile as it is, or three times it for a video,
// for gems, or through the free button.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}
class CoinGroup;
class ITable;
class TextLabel;

class RVCoinsUIManager : public engine::Component {
public:
    static inline engine::Handle<RVCoinsUIManager> Instance;
    static constexpr const char* Placement = "box_mfzs";
    static constexpr int GemPrice = 15;
    static constexpr int Multiplier = 3;

    // Carries a RectTransform to slide and a CanvasGroup that blocks touches while it moves.
    engine::Handle<engine::SceneObject> popup;
    engine::Handle<TextLabel> titleText;
    engine::Handle<TextLabel> descriptionText;
    // Shown only while a video is available; clicking it is ShowRV.
    engine::Handle<engine::Button> rvButton;
    engine::Handle<TextLabel> coinCountText;
    engine::Handle<TextLabel> multipliedCoinCountText;
    // One extra card of the pile's value is spawned above the cook per extra multiple.
    engine::TemplateRef coinCardPrefab;
    engine::TemplateRef coinPrefab;
    engine::Handle<CoinGroup> coinGroup;
    engine::Handle<ITable> table;
    bool showing = false;

    // Ignored while showing, and for no pile at all.
    void ShowUI(CoinGroup* group, ITable* payer);
    // Collects the pile and spawns `multiplier` - 1 loose cards; a pile already emptied is left alone.
    void CollectCoinsCard(int multiplier);
    void Close();
    void BuyFree();
    void BuyWithGems();
    void ShowRV();
    void HandleRVReward(bool shouldReward);
    // Closes and leaves the pile where it is, to be touched again.
    void CloseRV() { HideUI(); }
    void HideUI();

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool PileHasCoins() const;
    void SpawnCard(int value, engine::Vector3 at);

    bool videoPending = false;
};
