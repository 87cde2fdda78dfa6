// The cheese trap of a restaurant scene: the trap spot, whether a trap is out, and placing and removing traps.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class CheeseTrapManager : public engine::Component {
public:
    static inline engine::Handle<CheeseTrapManager> Instance;

    // Puts a 10 s trap out 10 s after the scene starts.
    bool Testing = false;
    engine::TemplateRef cheeseTrap;
    // The trap spot; the manager's own object when the scene leaves it empty.
    engine::TransformRef spawnPosition;
    // True while at least one trap is out.
    bool cheeseTrapAvailable = false;

    void EnableTrap(float time);
    engine::Routine EnableCheeseTrap(float time);
    void SetSpawnPosition(engine::Vector3 newPosition);
    engine::Transform* getCheeseTrap() const;
    bool isCheeseTrapAvailable() const { return cheeseTrapAvailable; }
    // Where mice gather: the newest trap that is out (it stays where it was placed when the spot moves), else the
    // trap spot.
    engine::Vector3 TrapPosition() const;
    int TrapsOut() const { return trapsOut_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine TestTrap();
    std::vector<engine::Handle<engine::SceneObject>> liveTraps_;
    int trapsOut_ = 0;
};
