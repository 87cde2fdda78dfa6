// The free-upgrade pad: picks a station that can still be upgraded, offers that upgrade with a live preview, and
// removes itself (letting the next pad come at once) when there is none or the player buys it first.
#pragma once

#include <memory>
#include <string>

#include "boosters/Booster.h"
#include "engine/content/TemplateRef.h"

class Upgradable;
namespace engine {
class RenderTexture;
}

class UpgradeBooster : public Booster {
public:
    static constexpr int PreviewSize = 128;

    engine::TemplateRef camPrefab;
    std::shared_ptr<engine::RenderTexture> rt;

    Upgradable* selectedUpgradable() const { return selected_.Get(); }
    engine::SceneObject* camGO() const { return camGO_.Get(); }
    // "Burger Cooker" for a cooker pad, otherwise the pad's display name.
    static std::string LabelOf(Upgradable& pad);

    void GiveBooster() override;
    std::shared_ptr<engine::RenderTexture> GetRT() override;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Choose();
    void GiveUp();

    engine::Handle<Upgradable> selected_;
    bool hasChoice_ = false;
    engine::Handle<engine::SceneObject> camGO_;
};
