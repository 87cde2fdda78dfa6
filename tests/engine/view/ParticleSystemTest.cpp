// Particle systems: play, emit, stop and clear, lifetimes and start colour, cycles, determinism by seed.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/ParticleSystem.h"

using namespace engine;

namespace {

// Counts live particles frame by frame to pin down when systems emit, expire, stop and repeat.
// Make configures a system inside a world batch, so its settings are in place when it starts by
// itself as the batch ends. Step then advances emission and ageing in frames of 0.125 s, short
// enough to follow single births and deaths. The last test compares particle positions between two
// worlds to show that the seed alone decides them.
constexpr float kDt = 0.125f;

struct ParticleFixture : ::testing::Test {
    World world;
    // Systems made here are already playing on return, with any burst already emitted, unless a
    // test stops them afterwards.
    ParticleSystem* Make(const char* name, bool loop, float duration, float rate, int burst, float lifetime) {
        world.BeginBatch();
        auto* ps = world.CreateObject(name)->AddComponent<ParticleSystem>();
        ps->loop = loop;
        ps->duration = duration;
        ps->emissionRate = rate;
        ps->burstCount = burst;
        ps->startLifetime = lifetime;
        ps->startColor = Color{1, 0.5f, 0, 1};
        world.EndBatch();
        return ps;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
};

}  // namespace

TEST_F(ParticleFixture, PlayOnAwakeEmitsBurstAndRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make("Ring", true, 1.0f, 8.0f, 5, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);  // the burst, at Play
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0.5f, 0, 1}));
    Step(3);  // 3 × 8 × 0.125 = 3 more
    EXPECT_EQ(ps->particleCount(), 8);
    Step(1);  // the burst reaches 0.5 s and dies; one more is emitted
    EXPECT_EQ(ps->particleCount(), 4);
    Step(4);  // the cycle wraps at 1 s: a new burst
    // The 4 were emitted at 0.625, 0.75, 0.875 and 1 s. The one born at 0.5 s has reached its
    // lifetime by now.
    EXPECT_EQ(ps->particleCount(), 5 + 4);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleFixture, StopEndsEmissionAndLetsParticlesRunOutOrClears) {
    ParticleSystem* ps = Make("Crumbs", true, 1.0f, 8.0f, 0, 0.5f);
    // At 8 per second one particle is born per frame, here at 0.125 and 0.25 s.
    Step(2);
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // This reaches 0.625 s, where the first particle is 0.5 s old and dies. The second follows one
    // frame later.
    Step(3);
    EXPECT_EQ(ps->particleCount(), 1);
    Step(1);
    EXPECT_FALSE(ps->IsAlive());
    ps->Emit(3);  // emitting by hand works while stopped
    EXPECT_EQ(ps->particleCount(), 3);
    // Passing true removes live particles at once, while the plain Stop above let them run out.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Step();
    // Deactivating the object both stops the system and clears it, unlike a plain Stop.
    ps->sceneObject().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, AOneShotSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = Make("Puff", false, 0.25f, 0.0f, 4, 0.5f);
    // The cycle ends at 0.25 s but the burst lives until 0.5 s. In between, the system counts as
    // playing though it no longer emits.
    Step(2);  // cycle over, particles alive
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Step(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // a finished system plays again from the start
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleFixture, PlayAndStopReachChildSystemsAndSeedsMakeRunsRepeat) {
    ParticleSystem* parent = Make("Fx", true, 1.0f, 0.0f, 0, 1.0f);
    // Make has already closed its batch, so the parent started before this line; the Stop further
    // down is what brings it to rest.
    parent->playOnAwake = false;
    world.BeginBatch();
    auto* child = world.CreateObject("Sparks", &parent->transform())->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->shapeRadius = 1;
    child->startSpeed = 2;
    world.EndBatch();
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false, true);
    EXPECT_FALSE(child->isPlaying());

    // Flattens positions into plain floats so that two runs can be compared exactly, in particle
    // order and without tolerance.
    auto positions = [](ParticleSystem& p) {
        std::vector<float> out;
        for (const auto& q : p.particles()) out.insert(out.end(), {q.position.x, q.position.y, q.position.z});
        return out;
    };
    child->Emit(6);
    Step();
    const auto first = positions(*child);
    // A separate world shows that the result depends on the seed and settings, not on anything
    // shared with the first run.
    World again;
    again.BeginBatch();
    auto* twin = again.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    twin->playOnAwake = false;
    twin->shapeRadius = 1;
    twin->startSpeed = 2;
    twin->seed = child->seed;
    again.EndBatch();
    twin->Emit(6);
    again.Step(kDt);
    EXPECT_EQ(positions(*twin), first);

    // A spawned copy starts empty and emits from a seed of its own.
    SceneObject* copy = world.Spawn(child->sceneObject());
    auto* copySystem = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(copySystem->particleCount(), 0);
    copySystem->Emit(6);
    // Compared after Emit, so a seed picked as late as the first emission would also pass.
    EXPECT_NE(copySystem->seed, child->seed);
}
