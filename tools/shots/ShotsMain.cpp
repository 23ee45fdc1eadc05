// tenfold-shots: plays the game headless with the autoplay bot and writes a picture of each screen worth
// looking at (the HUD mid-level, the revive offer, level complete and game over) the first time each has
// been up for a moment. For reviewing the look; the golden pictures are the tests' business.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/app/Autoplay.h"
#include "game/app/GameApplication.h"
#include "game/app/GameState.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameLoop.h"
#include "game/ui/BoosterOverlay.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelEndView.h"
#include "game/ui/LevelInfo.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/UIRect.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// How long a screen is up before its picture is taken: past its fade-in and its first count-up.
constexpr int SETTLE_FRAMES = 150;
constexpr int MAX_FRAMES = 60 * 60 * 60;

struct Shot {
    const char* File;
    std::function<bool(engine::World&)> IsUp;
    int SettleFrames = SETTLE_FRAMES;
    // Whether the bot waits while the screen settles (a modal it would otherwise press on from).
    bool HoldsBot = true;
    int UpFor = 0;
    bool Taken = false;
};

template <class T> bool ActiveIn(engine::World& world) {
    std::vector<T*> found;
    world.Root().GetComponentsInChildren(found);
    for (const T* item : found) {
        if (item->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The HUD has slid in (it stays out of view while the tutorial plays).
bool HudInView(engine::World& world) {
    const auto* hud = world.Root().GetComponentInChildren<tenfold::GameHud>();
    return hud != nullptr && hud->IsActiveAndEnabled() && hud->FooterRectTransform != nullptr &&
           hud->FooterRectTransform->AnchoredY() > 0.f;
}

// Shows the hammer's instruction over the HUD, as a press on the unlocked hammer does, so its banner is
// pictured; a locked hammer (before its level) shows nothing.
bool ShowHammerInstruction(engine::World& world) {
    auto* hud = world.Root().GetComponentInChildren<tenfold::GameHud>();
    if (hud == nullptr || hud->BoosterOverlay == nullptr) {
        return false;
    }
    for (tenfold::PowerUpButton* button : hud->ButtonsList) {
        if (button->GetPowerUpType() == tenfold::PowerUpType::Hammer && !button->IsLocked()) {
            hud->BoosterOverlay->Show(button);
            return true;
        }
    }
    return false;
}

void HideInstruction(engine::World& world) {
    if (auto* hud = world.Root().GetComponentInChildren<tenfold::GameHud>();
        hud != nullptr && hud->BoosterOverlay != nullptr) {
        hud->BoosterOverlay->Hide();
    }
}

void ExpireRevive(engine::World& world) {
    if (auto* view = world.Root().GetComponentInChildren<tenfold::GameReviveView>()) {
        view->ReviveExpired();
    }
}

int Usage() {
    std::fprintf(stderr, "usage: tenfold-shots OUTPUT_FOLDER [SEED]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const std::string folder = argv[1];
    const uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 7;
    engine::RandomService random(seed);
    const tenfold::GameContext context;
    engine::Prefs prefs;
    engine::World world;
    tenfold::GameApplication game(world, prefs, random);
    auto& bot = world.CreateNode("Autoplay").AddComponent<tenfold::Autoplay>();
    engine::HeadlessRunner runner(world, game.RequestedFrameSettings());

    std::vector<Shot> shots;
    // Mid-level: the HUD with the bot's play, four seconds after the HUD came up.
    shots.push_back({"hud.png",
                     [](engine::World& w) { return HudInView(w) && !ActiveIn<tenfold::GameReviveView>(w); },
                     240, false});
    // The hammer's instruction banner, shown by hand once the HUD picture is taken.
    shots.push_back({"hammer.png", ActiveIn<tenfold::BoosterOverlay>, 20});
    shots.push_back({"revive.png", ActiveIn<tenfold::GameReviveView>, 180});
    // Mid-celebration: the confetti falling, the score half counted.
    shots.push_back({"level-complete.png", ActiveIn<tenfold::LevelCompleteView>, 36});
    shots.push_back({"game-over.png", ActiveIn<tenfold::LevelEndView>});
    size_t left = shots.size();
    // The hammer opens on a later level than the first HUD's: its instruction is shown by hand the first
    // time the HUD is up with the hammer unlocked and input open.
    bool wantHammer = false;
    for (int frame = 0; frame < MAX_FRAMES && left > 0; ++frame) {
        runner.Steps(1);
        if (wantHammer && HudInView(world) && !ActiveIn<tenfold::GameReviveView>(world) &&
            !ActiveIn<tenfold::LevelInfo>(world) && game.Game().CurrentGameLoop() != nullptr &&
            game.Game().CurrentGameLoop()->AllowInput() && ShowHammerInstruction(world)) {
            wantHammer = false;
        }
        bool holding = false;
        for (Shot& shot : shots) {
            if (shot.Taken) {
                continue;
            }
            shot.UpFor = shot.IsUp(world) ? shot.UpFor + 1 : 0;
            if (shot.UpFor < shot.SettleFrames) {
                // The bot waits while a screen settles, so it does not press on before the picture.
                holding = holding || (shot.HoldsBot && shot.UpFor > 0);
                continue;
            }
            const std::string path = folder + "/" + shot.File;
            if (!engine::Screenshot(world, path)) {
                std::fprintf(stderr, "tenfold-shots: could not write %s\n", path.c_str());
                return 1;
            }
            std::printf("%s at frame %d\n", path.c_str(), frame);
            shot.Taken = true;
            --left;
            if (std::string(shot.File) == "hud.png") {
                wantHammer = true;
            }
            if (std::string(shot.File) == "hammer.png") {
                HideInstruction(world);
            }
            if (std::string(shot.File) == "revive.png") {
                // The first offer is declined, so the game-over screen follows.
                ExpireRevive(world);
            }
        }
        bot.SetEnabled(!holding);
    }
    if (left > 0) {
        // What the run stood at instead.
        engine::Screenshot(world, folder + "/last.png");
    }
    for (const Shot& shot : shots) {
        if (!shot.Taken) {
            std::printf("%s: the screen did not come up\n", shot.File);
        }
    }
    game.Shutdown();
    return 0;
}
