// Xorshift128 and the scripted replacement.
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

// Draws random numbers from a four-word xorshift state, or from queued answers, and serves the
// process-wide functions from one replaceable source. Seeding fills the state that NextUInt
// advances, and the ranged draws reduce its output. Slot owns the current source, so InitState
// destroys it and references taken from Source must not be kept across that call.
void XorShiftRandom::Seed(uint32_t seed) {
    // Spread the seed with a multiplicative step so nearby seeds give unrelated streams; never all zero.
    uint32_t x = seed ? seed : 1u;
    for (auto& v : s_) {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        v = x;
    }
}
uint32_t XorShiftRandom::NextUInt() {
    // Must read the oldest word before the shift below overwrites it.
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}
int XorShiftRandom::Range(int a, int b) {
    if (b <= a) return a;
    // Widening first keeps b - a from overflowing int. For -5 and 5 the span is 10, so a draw of
    // 23 gives -5 + 3 = -2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(NextUInt() % span));
}
float XorShiftRandom::value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }
float XorShiftRandom::Range(float a, float b) {
    if (b <= a) return a;
    float v = a + (b - a) * value();
    // Rounding can lift the sum just past b.
    return v > b ? b : v;
}

int ScriptedRandom::Range(int a, int b) {
    ++intCalls;
    if (b <= a) {
        // An empty range still consumes an answer, keeping the script in step with the calls.
        if (!ints_.empty()) ints_.pop_front();
        return a;
    }
    if (ints_.empty()) return fallback_.Range(a, b);
    int v = ints_.front();
    ints_.pop_front();
    return Mathf::Clamp(v, a, b - 1);
}
float ScriptedRandom::Range(float a, float b) {
    ++floatCalls;
    if (floats_.empty()) return fallback_.Range(a, b);
    float v = floats_.front();
    floats_.pop_front();
    return b <= a ? a : Mathf::Clamp(v, a, b);
}
float ScriptedRandom::value() { return Range(0.0f, 1.0f); }

namespace Random {
namespace {
std::unique_ptr<RandomSource>& Slot() {
    static std::unique_ptr<RandomSource> s = std::make_unique<XorShiftRandom>();
    return s;
}
}  // namespace
RandomSource& Source() { return *Slot(); }
std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source) {
    // Moved out first, since assigning to the slot would destroy the old source.
    auto old = std::move(Slot());
    Slot() = source ? std::move(source) : std::make_unique<XorShiftRandom>();
    return old;
}
void InitState(uint32_t seed) { Slot() = std::make_unique<XorShiftRandom>(seed); }
Vector2 insideUnitCircle() {
    // Area grows with the radius squared, so the root evens out density: 0.25 gives radius 0.5,
    // which encloses a quarter of the area.
    float r = std::sqrt(value());
    float a = Range(0.0f, 2.0f * Mathf::PI);
    return {r * std::cos(a), r * std::sin(a)};
}
Vector3 insideUnitSphere() {
    // Draws in the enclosing cube and retries points outside the sphere; the limit bounds the
    // loop, with the centre as last resort.
    for (int i = 0; i < 64; ++i) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
    return Vector3::zero();
}
}  // namespace Random

}  // namespace engine
