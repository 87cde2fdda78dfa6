// The level's cheese-trap feature: the first trap pad, a fresh pad each time a trap ends, and the trap spot.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class BoosterManager;

class MouseTrapABManager : public engine::Component {
public:
    // Moves the trap spot to cheeseTrapSpawnPosition 3 s after the level starts.
    bool useThisSpawnPosition = false;
    engine::TransformRef cheeseTrapSpawnPosition;
    engine::TemplateRef cheeseTrapBooster;
    // Where pads are placed; the manager's own object when the scene leaves it empty.
    engine::TransformRef boosterPos;

    // A copy of the pad template at boosterPos; null (logged) without a template.
    engine::SceneObject* SpawnBooster();
    engine::Routine SetSpawnPosition();

    void OnStart() override;
    void OnDestroy() override;

private:
    int finishToken_ = 0;
    engine::Handle<BoosterManager> subscribedTo_;
};
