// Choosing the station, its offer text, the preview camera, and the free upgrade itself.
#include "boosters/UpgradeBooster.h"

#include <vector>

#include "boosters/BoosterCam.h"
#include "boosters/BoosterManager.h"
#include "dining/Waiter.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Texture.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "items/ItemsTypes.h"
#include "kitchen/Cooker.h"
#include "kitchen/Unloader.h"

namespace {
// Offers one free station upgrade per enabling of the pad. OnEnable picks a station through Choose
// and writes the offer text from it; OnUpdate then watches that the upgrade is still there, and
// GiveBooster carries it out. GetRT builds a camera and texture for the chosen station on the
// first ask and reuses them until OnDestroy. The choice lives in selected_, with hasChoice_
// telling an open offer from one already given or withdrawn; both must change together, or
// OnUpdate would withdraw the wrong offer.
const engine::Vector3 CamOffset{-2, 5, -5};

// Searches the name table backwards, from value to name; a value missing there becomes its number
// as text, so a label is still produced.
std::string FoodTypeName(FoodType type) {
    for (const auto& [name, value] : FoodTypeNames())
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

// The first active component of type T under the pad, inactive level roots skipped.
template <class T>
T* ActiveInChildren(Upgradable& pad) {
    for (T* c : pad.sceneObject().GetComponentsInChildren<T>())
        if (c->sceneObject().activeInHierarchy()) return c;
    return nullptr;
}
}  // namespace

std::string UpgradeBooster::LabelOf(Upgradable& pad) {
    if (Cooker* cooker = pad.sceneObject().GetComponentInChildren<Cooker>(true))
        if (Food* food = cooker->GetFood()) return FoodTypeName(food->foodType) + " Cooker";
    return pad.displayName;
}

void UpgradeBooster::OnEnable() { Choose(); }

// Starts at a random index and walks the list once with wrap-around, so any eligible station is
// found wherever the start falls: with n = 5 and start = 3 the order is 3, 4, 0, 1, 2. An empty
// list skips the loop and ends in GiveUp.
void UpgradeBooster::Choose() {
    selected_.Reset();
    hasChoice_ = false;
    std::vector<engine::Handle<Upgradable>> pads;
    if (Level* level = Level::CurrentLevel.Get()) pads = level->GetUpgradables();
    const int n = static_cast<int>(pads.size());
    const int start = n > 0 ? engine::Random::Range(0, n) : 0;
    for (int i = 0; i < n; ++i) {
        Upgradable* pad = pads[static_cast<size_t>((start + i) % n)].Get();
        if (pad && pad->sceneObject().activeInHierarchy() && pad->HasUpgrade()) {
            selected_ = pad;
            hasChoice_ = true;
            break;
        }
    }
    Upgradable* pad = selected_.Get();
    if (!pad) {
        GiveUp();
        return;
    }
    // currIdx counts from 0, so the present level reads as currIdx + 1 and the offered one as
    // currIdx + 2: index 0 gives "Level 2".
    description = "Upgrade " + LabelOf(*pad) + " to Level " + std::to_string(pad->currIdx + 2);
}

void UpgradeBooster::GiveUp() {
    hasChoice_ = false;
    selected_.Reset();
    if (BoosterManager* m = BoosterManager::Instance.Get()) m->CancelBooster();
    world().Destroy(&sceneObject());
}

void UpgradeBooster::OnUpdate() {
    if (!hasChoice_) return;
    Upgradable* pad = selected_.Get();
    // Bought by the player meanwhile (or its station is gone): nothing left to offer.
    if (!pad || !pad->HasUpgrade()) GiveUp();
}

void UpgradeBooster::GiveBooster() {
    Upgradable* pad = selected_.Get();
    if (pad && pad->HasUpgrade()) pad->Upgrade(true);
    // Clearing the choice keeps the next OnUpdate from taking a station that has just reached its
    // last upgrade for a lost offer and cancelling the booster.
    selected_.Reset();
    hasChoice_ = false;
}

std::shared_ptr<engine::RenderTexture> UpgradeBooster::GetRT() {
    Upgradable* pad = selected_.Get();
    if (!pad) return nullptr;
    // The offer asks again each time it opens; one camera and texture serve every ask.
    if (rt && camGO_) return rt;
    engine::SceneObject* original = camPrefab.Load(world());
    if (!original) {
        engine::Log::Warning("UpgradeBooster: no preview camera template; the offer shows no picture");
        return nullptr;
    }
    rt = std::make_shared<engine::RenderTexture>(PreviewSize, PreviewSize, 16);
    const engine::Vector3 target = pad->transform().position();
    const engine::Vector3 at = target + CamOffset;
    // The view direction is target - at, the reverse of CamOffset, which points the camera at the
    // station.
    engine::SceneObject* cam = world().Spawn(*original, at, engine::Quaternion::LookRotation(target - at));
    if (!cam) return nullptr;
    camGO_ = cam;
    if (auto* camera = cam->GetComponentInChildren<engine::Camera>(true)) camera->targetTexture = rt;
    // A waiter takes precedence over an unloader; with neither active the camera stays where it
    // was spawned.
    engine::Transform* follow = nullptr;
    if (Waiter* waiter = ActiveInChildren<Waiter>(*pad)) follow = &waiter->transform();
    else if (Unloader* unloader = ActiveInChildren<Unloader>(*pad)) follow = &unloader->transform();
    if (follow) {
        BoosterCam* bc = cam->GetComponent<BoosterCam>();
        if (!bc) bc = cam->AddComponent<BoosterCam>();
        bc->SetTarget(follow, CamOffset);
    }
    return rt;
}

void UpgradeBooster::OnDestroy() {
    rt.reset();
    if (engine::SceneObject* cam = camGO_.Get()) world().Destroy(cam);
    camGO_.Reset();
}
