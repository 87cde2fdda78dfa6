// The view side of a world: which cameras, renderers, animators and particle systems are live, and the per-frame
// step that advances animators and particles. The front-end reads these lists to draw the frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;
class Camera;
class ParticleSystem;
class Renderer;

// Components join in OnEnable and leave in OnDisable (which always precedes their destruction), so the raw
// pointers here are never stale. Kept in joining order.
template <class T>
class LiveList {
public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) {
        auto it = std::find(items_.begin(), items_.end(), c);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

class ViewSystem : public WorldSystem {
public:
    explicit ViewSystem(World& world) : world_(world) {}

    // After the tween system (order 0), so animators and particles see the frame's final values.
    int SystemOrder() const override { return 100; }
    // Animators advance and take their transitions; particle systems simulate.
    void AfterRoutines() override;

    // Enabled and active components only.
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
    const std::vector<Animator*>& animators() const { return animators_.items(); }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_.items(); }

    LiveList<Camera>& cameraList() { return cameras_; }
    LiveList<Renderer>& rendererList() { return renderers_; }
    LiveList<Animator>& animatorList() { return animators_; }
    LiveList<ParticleSystem>& particleList() { return particles_; }

    // Seeds for particle systems that have none of their own: 1, 2, 3... in the order asked, so a replayed session
    // emits the same particles and the game's random source is never drawn from.
    uint32_t NextParticleSeed() { return ++particleSeeds_; }
    // Creation order of cameras, for "the first main camera".
    uint64_t NextCameraSeq() { return ++cameraSeq_; }

    World& world() const { return world_; }

private:
    World& world_;
    LiveList<Camera> cameras_;
    LiveList<Renderer> renderers_;
    LiveList<Animator> animators_;
    LiveList<ParticleSystem> particles_;
    uint32_t particleSeeds_ = 0;
    uint64_t cameraSeq_ = 0;
};

}  // namespace engine
