// One building site of the town: its alternative buildings, whether and which one is built, and its saved state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class BuildOption;

class BuildGroup : public engine::Component {
public:
    std::vector<engine::Handle<BuildOption>> options;
    bool isBuilt = false;
    // The shown or built option; -1 for none.
    int selectedIdx = -1;
    // Offered as a task.
    bool isAvailable = true;
    int islandNum = 0;
    int buildNum = 0;
    std::string description;
    std::string cnDescription;
    // Stars to open the task.
    int cost = 1;
    // Collect options from the direct children when loading.
    bool autoAddOptions = true;
    // First level number at which the site is offered as a task.
    int unlockLevel = 0;
    std::vector<engine::Handle<engine::SceneObject>> roads;
    bool startBuilt = false;
    int startBuiltIndex = 0;
    // Put between the two numbers of the save keys; the town gives its task sites their own so they never share
    // a restaurant site's keys.
    std::string keyTag;

    // "Island" + islandNum + keyTag + buildNum; an island number of two digits or more is followed by "_" so that
    // island 1 site 12 and island 11 site 2 keep apart.
    std::string GetLoadStr() const;
    void Load(int islandNum, int buildNum);
    void AddOptions();
    void Refresh(bool scaleInInstant);
    void Build(int idx, bool showEffects);
    void ScaleInRoads(bool scaleInInstant);
    void SetDoorsKinematic(bool kinematic);
    void EnableDoors() { SetDoorsKinematic(false); }
    void DisableDoors() { SetDoorsKinematic(true); }
    // The option at selectedIdx, or null.
    BuildOption* GetSelected() const;
    // True when the option's object carries an IslandRestaurant.
    static bool IsRestaurant(const BuildOption* option);

    void OnCreate() override;

private:
    void Later(const std::string& name, float delay);
    // Shows the piece and starts every ScaleIn on or below it, at once when `instant`.
    static void ScaleInPiece(engine::SceneObject& piece, bool instant);
};
