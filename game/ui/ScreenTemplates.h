#pragma once

#include "engine/scene/Resources.h"

namespace tenfold {

class BlockColorConfig;
class DBInt;
class GameStateInfo;
class GameplaySounds;
class LevelCompleteSounds;
class LevelEndSounds;
class MainMenuSounds;
class RewardedAd;

// What the screens' templates are wired with. Everything must outlive every copy; a null piece leaves its
// part out (no ad offer without a rewarded ad, silence without a sound set).
struct ScreenDependencies {
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    DBInt* GameLevel = nullptr;
    tenfold::RewardedAd* RewardedAd = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::MainMenuSounds* MainMenuSounds = nullptr;
    tenfold::LevelEndSounds* LevelEndSounds = nullptr;
    tenfold::LevelCompleteSounds* LevelCompleteSounds = nullptr;
    // The blocks' colours, for the reached number on the level-complete card.
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
};

// The loading screen, the main menu and the three end-of-run pop-ups, drawn with our own shapes on the
// 1080 x 1920 canvas. Each template makes a canvas of its own, so it can be made under any node that sits
// at the world's origin.
class ScreenTemplates {
public:
    static constexpr const char* LOADING = "Loading";
    static constexpr const char* MAIN_MENU_VIEW = "MainMenuView";
    static constexpr const char* GAME_REVIVE_VIEW = "GameReviveView";
    static constexpr const char* LEVEL_COMPLETE_VIEW = "LevelCompleteView";
    static constexpr const char* LEVEL_END_VIEW = "LevelEndView";

    // The names the screens report their interactions under.
    static constexpr const char* MAIN_MENU_UI_NAME = "main_menu";
    static constexpr const char* GAME_REVIVE_UI_NAME = "game_revive";
    static constexpr const char* LEVEL_COMPLETE_UI_NAME = "level_complete";
    static constexpr const char* LEVEL_END_UI_NAME = "level_end";

    // Canvas layers: the screens cover the HUD (10) and the milestone screen (20); the loading screen
    // covers everything.
    static constexpr int SCREEN_CANVAS_ORDER = 30;
    static constexpr int LOADING_CANVAS_ORDER = 100;
    // Presses that miss a screen's buttons end on its blocker, so nothing behind it is played.
    static constexpr int BLOCKER_SORTING_ORDER = 300;
    static constexpr int BUTTON_SORTING_ORDER = 301;
    // Entries of the main menu's level strip.
    static constexpr int LEVEL_STRIP_ENTRIES = 5;

    static engine::ObjectTemplate MakeLoadingTemplate();
    static engine::ObjectTemplate MakeMainMenuViewTemplate(const ScreenDependencies& dependencies);
    static engine::ObjectTemplate MakeGameReviveViewTemplate(const ScreenDependencies& dependencies);
    static engine::ObjectTemplate MakeLevelCompleteViewTemplate(const ScreenDependencies& dependencies);
    static engine::ObjectTemplate MakeLevelEndViewTemplate(const ScreenDependencies& dependencies);
    // Registers the five under their names.
    static void Register(const ScreenDependencies& dependencies);
};

} // namespace tenfold
