#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/support/ScratchDirectory.h"

namespace {

/// What saving both records costs the main thread when the worker has to be started. The aim is 0.2 ms.
void saveData(benchmark::State& state) {
    static const test::ScratchDirectory folder;
    engine::files().setWritableDirectory(folder.path());
    for (auto _ : state) {
        ++Global::gameSaveData.ball8Wins;
        Global::bGameSaveDirty = Global::bLevelSaveDirty = true;
        const auto start = std::chrono::steady_clock::now();
        Global::saveData();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        SaveUtils::waitForSaves();
    }
}
BENCHMARK(saveData)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

/// What opening a sound store of a played game costs the start-up, checks included.
void openStore(benchmark::State& state) {
    constexpr int kRecords = 6;
    constexpr std::size_t kValueSize = 3000;
    static const test::ScratchDirectory folder;
    const std::string path = folder.path("store.db");
    {
        engine::Store played(path);
        for (int record = 0; record < kRecords; ++record) {
            played.set("record" + std::to_string(record), std::string(kValueSize, static_cast<char>(record)));
        }
    }
    for (auto _ : state) {
        const engine::Store opened(path);
        benchmark::DoNotOptimize(opened.condition());
    }
}
BENCHMARK(openStore)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
