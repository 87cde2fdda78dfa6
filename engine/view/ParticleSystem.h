// A particle system simulated in game time; the front-end draws its live particles as soft round billboards.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

enum class SimulationSpace { Local, World };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    Color color = Color::white();
    float size = 0.2f;
};

// Play starts a cycle of `duration` seconds, emitting `burstCount` particles at its start and `emissionRate` per
// second through it; a looping system starts the next cycle at once. Stop ends emission at once and lets live
// particles run out (Stop(true) also clears them). isPlaying turns false at Stop, or for a system that does not loop
// once its cycle is over and its last particle has died. Deactivating the object stops and clears the system.
// Emission directions come from the system's own generator, never the game's random source.
class ParticleSystem : public Component {
public:
    Color startColor = Color::white();
    float startLifetime = 1;  // seconds
    float startSpeed = 1;     // world units per second
    float startSize = 0.2f;   // diameter in world units
    float gravityModifier = 0;  // × 9.81 downward
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second
    int burstCount = 0;       // emitted at the start of each cycle
    int maxParticles = 1000;
    float shapeRadius = 0;    // emitted from a random point inside a sphere of this radius, flying outward
    SimulationSpace simulationSpace = SimulationSpace::Local;
    uint32_t seed = 0;        // 0: the view system hands one out when first needed

    // Also plays / stops every particle system below this one when withChildren.
    void Play(bool withChildren = true);
    void Stop(bool clear = false, bool withChildren = true);
    // Emits now, playing or not (up to maxParticles).
    void Emit(int count);
    void Clear();

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    // Playing or still holding particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // A particle's position in world space, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    // Advances by dt seconds: ages and moves particles, removes the dead, emits. The view system calls it each
    // frame with the scaled frame time.
    void Simulate(float dt);

    // A copy made by Spawn starts empty and, unless its seed was authored, draws a seed of its own.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    XorShiftRandom& Rng();
    std::vector<Particle> particles_;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool seeded_ = false;
    bool seedHandedOut_ = false;  // `seed` came from the view system, not from content or code
    XorShiftRandom rng_;
};

}  // namespace engine
