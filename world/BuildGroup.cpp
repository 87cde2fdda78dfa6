// Loading, showing and building a town site; what is built is stored at once and never undone.
#include "world/BuildGroup.h"

#include "economy/EffectsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "ui/ScaleIn.h"
#include "world/BuildOption.h"
#include "world/IslandRestaurant.h"

namespace {
// Seconds that doors stay kinematic after a built site starts to appear, so they don't swing while
// the building is still growing.
constexpr float DoorsFreeDelay = 0.5f;
constexpr float StreamersScale = 1.5f;
}  // namespace

void BuildGroup::OnCreate() { RegisterInvoke("EnableDoors", &BuildGroup::EnableDoors); }

void BuildGroup::Later(const std::string& name, float delay) {
    // A copy made by Spawn has no registered calls until its OnCreate; registering again only replaces.
    RegisterInvoke("EnableDoors", &BuildGroup::EnableDoors);
    // The name must be one registered above; "EnableDoors" is the only one this class has.
    Invoke(name, delay);
}

// Both numbers and keyTag must be set before this is called. Town 0, site 3 gives "Island03", or
// "Island0Task3" with the tag "Task". Stored progress is found only through this text, so changing
// its form orphans existing saves.
std::string BuildGroup::GetLoadStr() const {
    std::string island = std::to_string(islandNum);
    if (island.size() > 1) island += "_";
    return "Island" + island + keyTag + std::to_string(buildNum);
}

bool BuildGroup::IsRestaurant(const BuildOption* option) {
    return option && option->sceneObject().GetComponent<IslandRestaurant>() != nullptr;
}

// The order of the children becomes the option index, which is what the store holds, so reordering
// them changes which building a saved site shows. Children without a BuildOption take no index.
// All options are switched on here, and Refresh then hides all but the selected one.
void BuildGroup::AddOptions() {
    options.clear();
    for (engine::Transform* child : transform().children()) {
        auto* option = child->sceneObject().GetComponent<BuildOption>();
        if (!option) continue;
        child->sceneObject().SetActive(true);
        options.emplace_back(option);
    }
}

void BuildGroup::ScaleInPiece(engine::SceneObject& piece, bool instant) {
    piece.SetActive(true);
    for (ScaleIn* s : piece.GetComponentsInChildren<ScaleIn>(true)) {
        s->scaleInInstant = instant;
        s->StartScaling();
    }
}

void BuildGroup::Load(int island, int build) {
    islandNum = island;
    buildNum = build;
    if (autoAddOptions) AddOptions();
    const std::string prefix = GetLoadStr();
    isBuilt = engine::Prefs::GetInt(prefix + "isBuilt", 0) == 1;
    selectedIdx = engine::Prefs::GetInt(prefix + "selectedIdx", -1);
    if (!isBuilt && startBuilt) {
        isBuilt = true;
        selectedIdx = startBuiltIndex;
    }
    if (isBuilt && !GetSelected() && !options.empty()) {
        // A stored choice the town no longer has (content changed): show the first building rather than an empty
        // lot the player can never fill again. The store keeps what it holds.
        engine::Log::Warning("BuildGroup \"" + sceneObject().name() + "\": built option " +
                             std::to_string(selectedIdx) + " is not among its " + std::to_string(options.size()) +
                             " options; showing option 0");
        selectedIdx = 0;
    }
    Refresh(true);
    DisableDoors();
    if (isBuilt) {
        ScaleInRoads(true);
        Later("EnableDoors", DoorsFreeDelay);
    } else {
        // Roads lead to buildings: an empty lot has none until it is built or offered.
        for (const auto& h : roads)
            if (engine::SceneObject* road = h.Get()) road->SetActive(false);
    }
}

void BuildGroup::Refresh(bool scaleInInstant) {
    for (size_t i = 0; i < options.size(); ++i) {
        BuildOption* option = options[i].Get();
        if (!option) continue;
        if (static_cast<int>(i) == selectedIdx)
            ScaleInPiece(option->sceneObject(), scaleInInstant);
        else
            option->sceneObject().SetActive(false);
    }
}

void BuildGroup::Build(int idx, bool showEffects) {
    // The range is tested before the handle is read, and all of it before a change is made, so a
    // refused index leaves both the site and the store untouched.
    if (idx < 0 || idx >= static_cast<int>(options.size()) || !options[static_cast<size_t>(idx)]) {
        engine::Log::Error("BuildGroup \"" + sceneObject().name() + "\": no option " + std::to_string(idx) +
                           " to build; the site stays as it is");
        return;
    }
    selectedIdx = idx;
    isBuilt = true;
    Refresh(false);
    // Building option 2 on town 0, restaurant site 3 stores "Island03selectedIdx" = 2 and
    // "Island03isBuilt" = 1, the two keys Load reads.
    const std::string prefix = GetLoadStr();
    engine::Prefs::SetInt(prefix + "selectedIdx", idx);
    engine::Prefs::SetInt(prefix + "isBuilt", 1);
    ScaleInRoads(false);
    // Can't be null here: idx was checked above and is now selectedIdx.
    BuildOption* option = GetSelected();
    if (showEffects)
        if (EffectsManager* fx = EffectsManager::Instance.Get())
            fx->SpawnStreamers(option->transform().position(), engine::Vector3(1, 1, 1) * StreamersScale,
                               engine::Vector3::up());
    Later("EnableDoors", DoorsFreeDelay);
}

void BuildGroup::ScaleInRoads(bool scaleInInstant) {
    for (const auto& h : roads)
        if (engine::SceneObject* road = h.Get()) {
            // A road already revealed (the current restaurant's, before it is built) is not grown again.
            if (road->activeSelf() && !scaleInInstant) continue;
            ScaleInPiece(*road, scaleInInstant);
        }
}

// Touches only bodies on objects tagged "Door"; other bodies in the buildings keep their setting.
// It goes through all options, because the one to be built may not be chosen yet.
void BuildGroup::SetDoorsKinematic(bool kinematic) {
    for (const auto& h : options) {
        BuildOption* option = h.Get();
        if (!option) continue;
        for (auto* body : option->sceneObject().GetComponentsInChildren<engine::Rigidbody>(true))
            if (body->sceneObject().CompareTag("Door")) body->isKinematic = kinematic;
    }
}

BuildOption* BuildGroup::GetSelected() const {
    // selectedIdx may be out of range, since previews write it unchecked and -1 means none.
    if (selectedIdx < 0 || selectedIdx >= static_cast<int>(options.size())) return nullptr;
    return options[static_cast<size_t>(selectedIdx)].Get();
}
