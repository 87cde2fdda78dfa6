// The skin browser's controller: every skin as a figure on the skin ring with its card (worn first, then the
// other unlocked ones, then the locked ones with their price), the emotes of the worn skin on a second ring, the
// choose button for the card in front, and the spin the player gives the ring.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace engine

class ScrollRing;
class ScrollRingItem;
class SkinsUI;
class SkinShopItem;

class Skins : public engine::Component {
public:
    enum class State { Skins = 0, Emotes = 1 };
    enum class EmotesState { Celebrate = 0, Defeat = 1, Idle = 2 };
    static inline engine::Handle<Skins> Instance;
    static constexpr float ScrollPerTouch = 40.0f;
    static constexpr int ForceDelayFrames = 60;

    State state = State::Skins;
    EmotesState emotesState = EmotesState::Celebrate;
    engine::Handle<SkinsUI> skinsUI;
    engine::Handle<ScrollRing> skinsScrollRing;
    engine::Handle<ScrollRing> emotesScrollRing;
    long counter = 0;
    // The figures are kinematic while they stand far off-screen with no floor under them; set only for bodies
    // that can take the forces.
    bool addForces = false;
    engine::Vector3 skinLocalScale{1, 1, 1};
    std::vector<int> spawnedSkinIndices;
    // One card per figure, spawned under `cards` and laid out from where its figure stands on the ring: the front
    // one in the middle at full size, its neighbours to the sides and smaller, the ones behind hidden.
    engine::TemplateRef cardPrefab;
    engine::Handle<engine::SceneObject> cards;
    float cardSpacing = 380;    // reference pixels from the middle to a figure at the ring's side
    float cardBackScale = 0.6f;  // a card's scale at the back of the ring
    // The rings stand far off-screen; the browser's own camera films them into a texture the panel's `rawImage`
    // shows, so the figures are seen through the panel. The texture lives as long as the browser.
    engine::Handle<engine::Camera> rendererCamera;
    engine::Handle<engine::RawImage> rawImage;
    int renderTextureWidth = 540;
    int renderTextureHeight = 500;

    void Refresh();
    void Select();
    void Back();
    void ShowSkins();
    void ShowEmotes();
    void ShowEmotesCelebrate(bool forceShow);
    void ShowEmotesDefeat(bool forceShow);
    void ShowEmotesIdle(bool forceShow);
    void StartedTouching(engine::Vector3 point);
    void Touching(engine::Vector3 deltaStarting, engine::Vector3 deltaLast);
    void StoppedTouching();

    ScrollRing* CurrentRing() const;
    const std::shared_ptr<engine::RenderTexture>& texture() const { return texture_; }
    // The skin or emote index in front.
    int FrontIndex() const;
    // The entry the gem shop sells skin i with, or none.
    SkinShopItem* FindShopItem(int skinIdx) const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    // Adds the skins not on the ring yet; true if any was added.
    bool SpawnSkinsSorted();
    void SpawnEmotes();
    void ShowEmoteKind(EmotesState kind, bool forceShow);
    ScrollRingItem* AddFigure(ScrollRing& ring, engine::SceneObject* figure, int index, const std::string& name);
    void LayoutCards(ScrollRing* ring, bool visible);
    void UpdateButton();
    void ApplyBoneForces();
    void StartFilming();
    void StopFilming();
    // Where a world point shows across the panel, in reference pixels from its middle (needs the camera).
    bool PanelX(engine::Vector3 world, float& x) const;
    std::shared_ptr<engine::RenderTexture> texture_;
};
