// Cost of one preference write on a real file store (each one its own committed transaction).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

// A scratch directory for one benchmark run, removed after it.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.sqlite");
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::PreferenceStore& store() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

// Keys shaped like the game's per-level station keys; a few hundred of them, as a played-through save holds.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 256; ++i)
        keys.push_back("LVL" + std::to_string(i % 16) + "Station" + std::to_string(i) + "raw");
    return keys;
}

void BM_PrefsSetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store().persistent()) {
        state.SkipWithError("no file store");
        return;
    }
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        // A new value every time, so no write is skipped as unchanged.
        benchmark::DoNotOptimize(scratch.store().SetInt(keys[static_cast<size_t>(i) % keys.size()], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PrefsSetFloat(benchmark::State& state) {
    ScratchStore scratch;
    auto keys = Keys();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.25f;
        benchmark::DoNotOptimize(scratch.store().SetFloat(keys[static_cast<size_t>(t) % keys.size()], t));
    }
}

void BM_PrefsSetString(benchmark::State& state) {
    ScratchStore scratch;
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            scratch.store().SetString(keys[static_cast<size_t>(i) % keys.size()], "2,0,1,3," + std::to_string(i)));
        ++i;
    }
}

}  // namespace

// Medians over repetitions: a checkpoint of the log now and then (an fsync) must not decide the figure.
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrefsSetFloat)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
