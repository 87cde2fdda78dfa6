// The peer comparison's C++ side: the same two scenes as godot/main.gd, built on our engine, stepped at 1/30 s frames
// (physics at 50 Hz), timed in blocks of frames. Prints one line of key=value pairs that run.sh reads.
//
//   bench_peers restaurant <scale>   walkers, trigger zones and position tweens (scale 1 or 10)
//   bench_peers updaters <count>     objects that each run a small update every frame
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 30.0f;
// The same schedule as main.gd: frames before timing, then timed blocks; counts cover every frame.
constexpr int kWarmupFrames = 30;
constexpr int kBlocks = 7;
constexpr int kBlockFrames = 60;
constexpr float kTweenSeconds = 1.0f;

// The layout generator both sides implement: xorshift32, floats from its top 24 bits.
struct LayoutRandom {
    uint32_t x;
    explicit LayoutRandom(uint32_t seed) : x(seed) {}
    float Value() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<float>(x >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Value(); }
};

int enters = 0, exits = 0;

class ZoneCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Walks back and forth between a and b at a steady speed.
class PathWalker : public Component {
public:
    Vector3 a, b;
    float length = 1, s = 0, speed = 1.5f;
    void OnUpdate() override {
        s += speed * World::Current().time().deltaTime;
        if (s >= 2 * length) s -= 2 * length;
        float f = s / length;
        if (f > 1) f = 2 - f;
        transform().SetPosition(Vector3::Lerp(a, b, f));
    }
};

class Ticker : public Component {
public:
    float value = 0;
    void OnUpdate() override { value += World::Current().time().deltaTime; }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Steps the schedule and prints the median block's microseconds per frame.
void Run(World& world, const std::string& label) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kWarmupFrames; ++i) world.Step(kDt);
    std::vector<double> blocks;
    for (int b = 0; b < kBlocks; ++b) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlockFrames; ++i) world.Step(kDt);
        blocks.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kBlockFrames);
    }
    std::printf("%s frame_us=%.1f enters=%d exits=%d frames=%d\n", label.c_str(), Median(blocks), enters, exits,
                kWarmupFrames + kBlocks * kBlockFrames);
}

void Restaurant(int scale) {
    World world;
    const int walkers = 100 * scale, zones = 200 * scale, tweens = 1000 * scale;
    // The room grows with the scale, so density (and pairs per walker) stays that of the 40 x 40 m room.
    const float half = 20.0f * std::sqrt(static_cast<float>(scale));
    LayoutRandom r(12345);
    for (int i = 0; i < zones; ++i) {
        SceneObject* o = world.CreateObject("Zone");
        const float x = r.Range(-half + 1, half - 1), z = r.Range(-half + 1, half - 1);
        o->transform().SetPosition({x, 1, z});
        o->AddComponent<BoxCollider>(Vector3{2, 2, 2})->isTrigger = true;
        o->AddComponent<ZoneCounter>();
    }
    for (int i = 0; i < walkers; ++i) {
        SceneObject* o = world.CreateObject("Walker");
        auto* w = o->AddComponent<PathWalker>();
        w->a = {r.Range(-half, half), 0, r.Range(-half, half)};
        w->b = {r.Range(-half, half), 0, r.Range(-half, half)};
        w->length = std::max(0.1f, Vector3::Distance(w->a, w->b));
        w->s = r.Range(0, 2 * w->length);
        o->transform().SetPosition(w->a);
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3{0, 0.9f, 0});
    }
    for (int i = 0; i < tweens; ++i) {
        SceneObject* o = world.CreateObject("Coin");
        const Vector3 from{r.Range(-half, half), 0.5f, r.Range(-half, half)};
        const Vector3 to{r.Range(-half, half), 0.5f, r.Range(-half, half)};
        o->transform().SetPosition(from);
        // One length for all: a shared tween node in Godot repeats only when its longest tween ends.
        DoMove(o->transform(), to, kTweenSeconds).SetLoops(-1, LoopType::Yoyo);
    }
    Run(world, "restaurant scale=" + std::to_string(scale));
}

void Updaters(int count) {
    World world;
    for (int i = 0; i < count; ++i) world.CreateObject("Ticker")->AddComponent<Ticker>();
    Run(world, "updaters count=" + std::to_string(count));
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    const std::string what = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "restaurant" && n > 0) Restaurant(n);
    else if (what == "updaters" && n > 0) Updaters(n);
    else {
        std::fprintf(stderr, "usage: bench_peers restaurant <scale> | updaters <count>\n");
        return 2;
    }
    return 0;
}
