// The composition root: reads the command line, opens the data folder and the store, builds the world and
// runs it.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/World.h"
#include "game/app/LaunchOptions.h"
#include "game/app/Version.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_BAD_USAGE = 2;

int Run(const tenfold::LaunchOptions& options) {
    const std::string dataDir = options.DataDir.value_or(engine::DefaultDataFolder());
    std::string folderError;
    if (!engine::EnsureFolder(dataDir, &folderError)) {
        std::fprintf(stderr, "tenfold: cannot use data folder '%s': %s\n", dataDir.c_str(),
                     folderError.c_str());
        return EXIT_BAD_USAGE;
    }
    engine::Log::OpenFile(dataDir + "/tenfold.log");
    engine::Log::Info(std::string("Tenfold ") + tenfold::GameVersion() + " starting; data folder " + dataDir);

    if (options.Seed) {
        engine::Random::Seed(*options.Seed);
    } else {
        engine::Random::SeedFromClock();
    }

    engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(dataDir + "/prefs.db"));
    engine::World world;
    engine::HeadlessRunner runner(world);
    if (options.Frames) {
        runner.Steps(*options.Frames);
    }
    prefs.Save();
    engine::Log::Info("Tenfold stopped after " + std::to_string(world.GetClock().FrameCount()) + " frames");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = tenfold::ParseLaunchOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return EXIT_BAD_USAGE;
    }
    const auto& options = std::get<tenfold::LaunchOptions>(parsed);
    if (options.ShowHelp) {
        std::printf("%s\n", tenfold::LaunchUsage().c_str());
        return 0;
    }
    if (options.ShowVersion) {
        std::printf("tenfold %s\n", tenfold::GameVersion());
        return 0;
    }
    if (!options.Headless) {
        std::fprintf(stderr,
                     "tenfold: this build has no desktop window yet; run with --headless --frames N\n");
        return EXIT_BAD_USAGE;
    }
    if (!options.Frames) {
        std::fprintf(stderr, "tenfold: --headless needs --frames N (how many frames to run)\n");
        return EXIT_BAD_USAGE;
    }
    return Run(options);
}
