#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int CHANGED_ENTRIES = 100;

// One Save() of 100 changed entries (a mix of the three kinds) to a store on disk.
void BM_PrefsSave100Changes(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "tenfold-prefs-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < CHANGED_ENTRIES; ++i) {
        keys.push_back("setting." + std::to_string(i));
    }
    {
        engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(folder + "/prefs.db"));
        int32_t round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int i = 0; i < CHANGED_ENTRIES; ++i) {
                switch (i % 3) {
                case 0:
                    prefs.SetInt(keys[i], round + i);
                    break;
                case 1:
                    prefs.SetFloat(keys[i], static_cast<float>(round) * 0.25f);
                    break;
                default:
                    prefs.SetString(keys[i], "value " + std::to_string(round));
                    break;
                }
            }
            state.ResumeTiming();
            if (!prefs.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSave100Changes)->Unit(benchmark::kMicrosecond);

// One changed integer saved, as a won level saves the level reached: with the everyday setting
// (synchronous=NORMAL, nothing flushed to the disk) and durably (synchronous=FULL, the log flushed), so
// the cost of surviving a power loss can be read off. The folder is TMPDIR's (or /tmp): point TMPDIR at
// the disk to measure.
void BM_PrefsSaveOneChange(benchmark::State& state) {
    const bool durably = state.range(0) != 0;
    std::string folder = (std::filesystem::temp_directory_path() / "tenfold-prefs-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(folder + "/prefs.db"));
        int32_t level = 0;
        for (auto _ : state) {
            prefs.SetInt("GameLevel", ++level);
            if (!(durably ? prefs.SaveDurably() : prefs.Save())) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSaveOneChange)->ArgName("durably")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
