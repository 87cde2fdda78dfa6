// The gem shop panel: opened from the shop button or wherever gems run short; it also moves the channel's native
// ad and mini-video out of its way while it is open.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
struct Sprite;
class RectTransform;
}  // namespace engine

class ShopManager : public engine::Component {
public:
    static inline engine::Handle<ShopManager> Instance;
    static constexpr const char* FreeGemsPlacement = "shop_mfzs";
    static constexpr const char* TownScene = "TownScene";

    // Carries a RectTransform to slide and a CanvasGroup that blocks touches while it moves.
    engine::Handle<engine::SceneObject> popup;
    std::shared_ptr<const engine::Sprite> GemIcon;
    std::shared_ptr<const engine::Sprite> CoinIcon;
    // Panels covering the bottom of the screen; while one is open the town's mini-video stays hidden.
    std::vector<engine::Handle<engine::SceneObject>> listObjBottom;

    // isClick false (gems ran short) opens only when a free-gems video can be offered.
    void ShowUI(bool isClick);
    void HideUI();
    void AddObjBottom(engine::SceneObject* obj);
    void RemoveObjBottom(engine::SceneObject* obj);
    void Refresh();
    bool IsOpen() const;
    // Icons from `origin` (null: the panel) to the panel's gem counter, while the panel is open.
    void PlayGemsAnimation(engine::RectTransform* origin, int amount, bool useGem);
    // The icon flights started (tests read them).
    int animationsPlayed = 0;

    // Everywhere the player lacks gems: the shop (when a free-gems video is ready) and the tip.
    static void NotEnoughGems();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Shown and not yet hidden; a panel sliding out is still active but no longer open.
    bool open_ = false;
};
