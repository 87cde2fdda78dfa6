// The engine's random source (xorshift128, seedable) behind a replaceable interface; tests script the answers.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [a, b); a when b <= a.
    virtual int Range(int a, int b) = 0;
    // [a, b], both ends included; a when b <= a.
    virtual float Range(float a, float b) = 0;
    // [0, 1].
    virtual float value() = 0;
};

class XorShiftRandom : public RandomSource {
public:
    explicit XorShiftRandom(uint32_t seed = 0x2545F491u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextUInt();
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    float value() override;

private:
    uint32_t s_[4];
};

// Answers from queues a test fills; an empty queue falls back to a seeded generator, so a test scripts only the
// draws it cares about. Int answers are clamped into the asked range, float answers too.
class ScriptedRandom : public RandomSource {
public:
    void PushInt(int v) { ints_.push_back(v); }
    void PushFloat(float v) { floats_.push_back(v); }
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    float value() override;
    int intCalls = 0;
    int floatCalls = 0;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    XorShiftRandom fallback_{12345};
};

// Process-wide access; game code draws through these.
namespace Random {
RandomSource& Source();
// Installs a source (null restores the default); returns the previous one so a test can put it back.
std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
void InitState(uint32_t seed);
inline int Range(int a, int b) { return Source().Range(a, b); }
inline float Range(float a, float b) { return Source().Range(a, b); }
inline float value() { return Source().value(); }
// A point inside the unit circle, uniform by area.
Vector2 insideUnitCircle();
Vector3 insideUnitSphere();
}  // namespace Random

}  // namespace engine
