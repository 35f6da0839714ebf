// The saved store: a read is served from memory; a write goes to the SQLite log before it returns.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/SavedStore.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

namespace {

using BenchDir = kamar::testing::TempDir;  // a fresh folder a benchmark, removed afterwards

void StoreReadInt(benchmark::State& state) {
    BenchDir dir;
    auto store = SavedStore::open(dir.path, nullptr);
    for (const char* k : {"id_player", "id_bahasa", "sudah_tamat", "sudah_rating", "lanjut", "mouse_sensitivity"})
        store->set_int(k, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int("id_skenario"));
}
BENCHMARK(StoreReadInt);

void StoreWriteIntDurable(benchmark::State& state) {
    BenchDir dir;
    auto store = SavedStore::open(dir.path, nullptr);
    int i = 0;
    for (auto _ : state) store->set_int("mouse_sensitivity", ++i);
    state.counters["persistent"] = store->persistent() ? 1 : 0;
}
BENCHMARK(StoreWriteIntDurable);

// Opening the store, with its full integrity check, on a store of the game's size and on one
// forty times larger (the game writes ten keys).
void StoreOpenWithFullCheck(benchmark::State& state) {
    BenchDir dir;
    {
        auto store = SavedStore::open(dir.path, nullptr);
        for (int i = 0; i < state.range(0); ++i) store->set_text("key" + std::to_string(i), std::string(40, 'x'));
    }
    for (auto _ : state) {
        auto store = SavedStore::open(dir.path, nullptr);
        benchmark::DoNotOptimize(store->size());
    }
}
BENCHMARK(StoreOpenWithFullCheck)->Arg(10)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
