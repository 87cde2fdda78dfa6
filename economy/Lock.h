// A lock on a lockable: opening it releases the lockable and may drop the lock as a loose body.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Lockable;
namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class Lock : public engine::Component {
public:
    int count = 0;
    engine::Handle<Lockable> lockable;
    bool addUnlockRigidbody = false;
    std::vector<engine::TemplateRef> blockPrefabs;
    int level = 0;
    engine::Handle<engine::MeshRenderer> topMeshRenderer;

    void Unlock();
    bool IsUnlocked() const { return unlocked; }
    void SetTopColor(engine::Color color);

private:
    bool unlocked = false;
    engine::Handle<engine::Rigidbody> rb;
};
