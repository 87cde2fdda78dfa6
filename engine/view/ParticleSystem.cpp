// Particle emission and simulation.
#include "engine/view/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/ViewSystem.h"

namespace engine {

void ParticleSystem::OnCreate() {
    particles_.clear();
    playing_ = false;
    time_ = 0;
    emitCarry_ = 0;
    // A copy carries the seed handed to its original; zeroing it makes Rng ask for a fresh one,
    // while an authored seed is kept and repeats the same sequence.
    if (seedHandedOut_) seed = 0;
    seedHandedOut_ = false;
    seeded_ = false;
}

void ParticleSystem::OnEnable() {
    world().GetSystem<ViewSystem>().particleList().Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* vs = world().FindSystem<ViewSystem>()) vs->particleList().Remove(this);
    // Play returns early while playing_ is set, so leaving it true would block playOnAwake at the
    // next OnEnable.
    playing_ = false;
    particles_.clear();
}

XorShiftRandom& ParticleSystem::Rng() {
    // Seeding waits for the first draw and happens once per OnCreate; changing seed after that has
    // no effect on the running generator.
    if (!seeded_) {
        if (seed == 0) {
            seed = world().GetSystem<ViewSystem>().NextParticleSeed();
            seedHandedOut_ = true;
        }
        rng_.Seed(seed);
        seeded_ = true;
    }
    return rng_;
}

void ParticleSystem::Play(bool withChildren) {
    // Children come before the guard below, so they start even when this system is already playing
    // or disabled. The list covers the whole subtree, hence Play(false) on each.
    if (withChildren)
        for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Play(false);
    // Playing again does not restart the cycle or repeat the burst.
    if (playing_ || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    if (withChildren)
        for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Stop(clear, false);
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // The cap is tested before each particle and the excess is dropped, not queued: with 995 alive
    // and a cap of 1000, Emit(10) adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    XorShiftRandom& r = Rng();
    Vector3 dir;
    // Uniform direction by rejection: deterministic for a given seed.
    for (int tries = 0; tries < 16; ++tries) {
        dir = {r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
        float m = dir.sqrMagnitude();
        // Points outside the unit sphere would favour the cube's corners, and tiny ones normalize
        // poorly. About half the tries pass, so running out of 16 is very rare; the last candidate
        // is then used.
        if (m > 1e-4f && m <= 1.0f) break;
    }
    dir = dir.normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    Particle p;
    // Volume grows with the cube of the radius, so the cube root spreads particles evenly: a draw
    // of 0.125 gives half the radius, which encloses an eighth of the volume.
    p.position = dir * (shapeRadius * std::cbrt(r.value()));
    p.velocity = dir * startSpeed;
    // World particles are converted once, here, and do not follow the system when it moves later;
    // local ones are converted on reading by WorldPosition.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(p.position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    p.lifetime = startLifetime;
    p.color = startColor;
    p.size = startSize;
    particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vector3 gravity = Vector3::down() * (9.81f * gravityModifier * dt);
    // Local velocities use the system's axes, so gravity is turned into them to keep pulling down
    // in the world when the system is rotated.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, with dt 0.1 and modifier 1, it becomes
        // -0.981 and the particle drops 0.0981 in this same step.
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }
    // The dead go before emission, which frees room under maxParticles; particles emitted below
    // are first aged in the next call.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    // Emission over this frame, split at cycle ends, so a long frame still emits each cycle's burst. A looping
    // system starts its next cycle (and burst) the moment the last one ends.
    float left = dt;
    // With duration 1, time_ 0.9, dt 0.3 and rate 10, the first pass covers 0.1 s, wraps and
    // bursts, and the second covers 0.2 s. A duration of 0 skips the loop, which could otherwise
    // never use up left.
    while (left > 0 && time_ < duration) {
        const float step = std::min(left, duration - time_);
        // The fraction is carried between frames: rate 10 at 60 frames per second adds about 0.167
        // a frame, so one particle appears roughly every sixth frame.
        emitCarry_ += emissionRate * step;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        time_ += step;
        left -= step;
        if (time_ >= duration && loop) {
            time_ = 0;
            Emit(burstCount);
        }
    }
    if (!loop && time_ >= duration && particles_.empty()) playing_ = false;
}

}  // namespace engine
