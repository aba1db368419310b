#include <benchmark/benchmark.h>

#include <chrono>

#include "Classes/state/Global.h"
#include "Classes/state/SaveUtils.h"
#include "engine/io/Files.h"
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

}  // namespace
