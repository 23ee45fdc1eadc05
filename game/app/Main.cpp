// The composition root: reads the command line, opens the data folder and the store, puts the game
// together on a world and runs it in a window or headless.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlApplication.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlRumble.h"
#include "engine/core/FrameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/World.h"
#include "game/app/Autoplay.h"
#include "game/app/GameApplication.h"
#include "game/app/LaunchOptions.h"
#include "game/core/GameContext.h"
#include "game/core/Version.h"
#include "game/haptics/HapticsSystem.h"
#include "platform/haptics/RumbleHaptics.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exit codes; the README lists them.
constexpr int EXIT_RUN_FAILED = 1;
// Another copy of the game holds the data folder.
constexpr int EXIT_ALREADY_RUNNING = 1;
constexpr int EXIT_BAD_USAGE = 2;
// The game ran, but what it had to store did not reach the disk.
constexpr int EXIT_SAVE_FAILED = 3;

bool WriteScreenshot(engine::World& world, const std::string& path) {
    if (!engine::Screenshot(world, path)) {
        std::fprintf(stderr, "tenfold: could not write the screenshot '%s' (see the log)\n", path.c_str());
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

int RunHeadless(engine::World& world, const tenfold::LaunchOptions& options,
                const engine::FrameSettings& frame) {
    engine::HeadlessRunner runner(world, frame);
    runner.Steps(*options.Frames);
    if (options.Screenshot && !WriteScreenshot(world, *options.Screenshot)) {
        return EXIT_RUN_FAILED;
    }
    return 0;
}

int RunWindow(engine::World& world, engine::Prefs& prefs, const tenfold::LaunchOptions& options,
              const engine::FrameSettings& frame, engine::SdlAudioDevice* audio) {
    engine::SdlApplicationOptions display;
    // Opening the sound device can take tens of milliseconds; the first picture does not wait for it.
    if (audio != nullptr) {
        display.AfterFirstPresent = [audio] { audio->Open(); };
    }
    display.FrameLimit = options.Frames.value_or(0);
    display.Frame = frame;
    display.Drawing = engine::ParseRendererChoice(options.Renderer).value_or(engine::RendererChoice::Auto);
    display.CollectFrameStats = options.Stats;
    engine::SdlApplication window(display);
    const int result = window.Run(world, [&prefs] { prefs.SaveDurably(); });
    if (options.Stats) {
        std::fprintf(stderr, "%s", window.GetFrameStats().Report().c_str());
    }
    if (result == 0 && options.Screenshot && !WriteScreenshot(world, *options.Screenshot)) {
        return EXIT_RUN_FAILED;
    }
    return result;
}

// The final save failed: one line says so, and the exit status too.
int ReportLostProgress(const engine::Prefs& prefs, size_t unsaved, int result) {
    const auto problem = prefs.SavingProblem();
    const std::string why = problem ? problem->Reason + " (" + problem->Path + ")" : "see the log";
    const std::string line =
        "progress could not be saved: " + why + "; " + std::to_string(unsaved) + " changed values are lost";
    engine::Log::Error("Final save failed: " + line);
    std::fprintf(stderr, "tenfold: %s\n", line.c_str());
    return result != 0 ? result : EXIT_SAVE_FAILED;
}

// A window or a picture needs a font for the numbers on the blocks: without one the game would draw
// blocks nobody can read, so it does not start.
bool FontsAvailable(engine::FontFiles& found) {
    const engine::SdlRendererOptions defaults;
    std::string lookedFor;
    if (const auto files = engine::LocateFonts({defaults.RegularFont, defaults.BoldFont}, &lookedFor)) {
        found = *files;
        return true;
    }
    std::fprintf(stderr,
                 "tenfold: no font to draw the numbers with (looked for %s); install fonts-dejavu-core\n",
                 lookedFor.c_str());
    return false;
}

// Which files the text is drawn with; the rounded face missing is worth a warning, not a stop.
void LogFonts(const engine::FontFiles& fonts) {
    const engine::SdlRendererOptions defaults;
    engine::Log::Info("Fonts: text in " + fonts.Regular + ", numbers and titles in " + fonts.Bold);
    if (fonts.Bold != defaults.BoldFont) {
        engine::Log::Warning("Fonts: the rounded face " + defaults.BoldFont +
                             " is missing (install fonts-comfortaa); numbers and titles use " + fonts.Bold);
    }
}

int Run(const tenfold::LaunchOptions& options) {
    engine::FontFiles fonts;
    const bool drawsText = !options.Headless || options.Screenshot;
    if (drawsText && !FontsAvailable(fonts)) {
        return EXIT_BAD_USAGE;
    }
    const std::string dataDir = options.DataDir.value_or(engine::DefaultDataFolder());
    std::string folderError;
    if (dataDir.empty() || !engine::EnsureFolder(dataDir, &folderError)) {
        std::fprintf(stderr, "tenfold: cannot use data folder '%s': %s\n", dataDir.c_str(),
                     folderError.c_str());
        return EXIT_BAD_USAGE;
    }
    // Held until the process ends: a second copy on this folder would overwrite this one's progress.
    const engine::FolderLock folderLock(dataDir);
    if (folderLock.GetStatus() == engine::FolderLock::Status::HeldElsewhere) {
        std::fprintf(
            stderr,
            "tenfold: another Tenfold is already running on the data folder '%s' (%s); close it first\n",
            dataDir.c_str(), folderLock.Problem().c_str());
        return EXIT_ALREADY_RUNNING;
    }
    engine::Log::OpenFile(dataDir + "/tenfold.log");
    engine::Log::Info(std::string("Tenfold ") + tenfold::GameVersion() + " starting; data folder " + dataDir);
    if (drawsText) {
        LogFonts(fonts);
    }
    if (!folderLock.IsHeld()) {
        engine::Log::Warning("Cannot lock the data folder (" + folderLock.Problem() +
                             "); a second copy of the game on it would not be stopped");
    }

    // Every random draw of the run derives from this seed; the log keeps it so the run can be replayed.
    engine::RandomService random(options.Seed ? *options.Seed : engine::RandomService::SeedFromClock());
    engine::Log::Info("Random draws from seed " + std::to_string(random.RunSeed()) + " (replay with --seed " +
                      std::to_string(random.RunSeed()) + ")");

    // The run's mutable game state outlives the world, whose objects still use it as they go.
    const tenfold::GameContext context;
    engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(dataDir + "/prefs.db"));
    engine::World world;
    // Installed before the game plays anything, opened after the first frame (see RunWindow).
    engine::SdlAudioDevice* audio =
        options.Headless ? nullptr
                         : &world.Audio().InstallDevice<engine::SdlAudioDevice>(world.Audio().Clips());
    // Haptics rumble a game controller in a window; a headless run has no hands to feel them.
    engine::SdlRumble rumble;
    platform::RumbleHaptics haptics(rumble);
    tenfold::HapticsSystem::SetDevice(options.Headless ? nullptr : &haptics);
    int result = 0;
    {
        tenfold::GameApplication game(world, prefs, random);
        if (options.Autoplay) {
            world.CreateNode("Autoplay").AddComponent<tenfold::Autoplay>();
        }
        // The application root fixed the pace when the boot scene was made; the backend runs at it.
        const engine::FrameSettings frame = game.RequestedFrameSettings();
        result = options.Headless ? RunHeadless(world, options, frame)
                                  : RunWindow(world, prefs, options, frame, audio);
        game.Shutdown();
    }
    tenfold::HapticsSystem::SetDevice(nullptr);
    const size_t unsaved = prefs.UnsavedChangeCount();
    const bool saved = prefs.SaveDurably();
    engine::Log::Info("Tenfold stopped after " + std::to_string(world.GetClock().FrameCount()) + " frames");
    if (!saved) {
        return ReportLostProgress(prefs, unsaved, result);
    }
    return result;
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
    if (options.Headless && !options.Frames) {
        std::fprintf(stderr, "tenfold: --headless needs --frames N (how many frames to run)\n");
        return EXIT_BAD_USAGE;
    }
    return Run(options);
}
