#pragma once

#include "engine/audio/SynthRecipe.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class ClipRegistry;
}

namespace tenfold {

// The game's clips, made by the synthesiser from the recipes in SoundRecipes.cpp: no sound files ship. The
// sound sets name them by these identifiers (a path such as "MergePop1.wav" names the same clip).
namespace clips {
// A block joins the chain: soft ticks on a rising pentatonic scale, "ChainTick1" .. "ChainTick8".
inline constexpr std::string_view CHAIN_TICK = "ChainTick";
inline constexpr int CHAIN_TICK_COUNT = 8;
// The chain holds a full stack: bell dyads "ChainFull1" .. "ChainFull3".
inline constexpr std::string_view CHAIN_FULL = "ChainFull";
inline constexpr int CHAIN_FULL_COUNT = 3;
// A chain merges: pops rising with the chain, "MergePop1" .. "MergePop7".
inline constexpr std::string_view MERGE_POP = "MergePop";
inline constexpr int MERGE_POP_COUNT = 7;
// Score praise rows: rising chimes "Praise1" .. "Praise4", then UNBELIEVABLE past the last.
inline constexpr std::string_view PRAISE = "Praise";
inline constexpr int PRAISE_COUNT = 4;
inline constexpr std::string_view UNBELIEVABLE = "Unbelievable";
inline constexpr std::string_view UPGRADE_CHIME = "UpgradeChime";
inline constexpr std::string_view AFFIRMATION = "Affirmation";
inline constexpr std::string_view NEW_NUMBER_FANFARE = "NewNumberFanfare";
inline constexpr std::string_view FAIL_STING = "FailSting";
inline constexpr std::string_view LEVEL_COMPLETE_JINGLE = "LevelCompleteJingle";
inline constexpr std::string_view WELL_DONE = "WellDone";
inline constexpr std::string_view RANK_UP = "RankUp";
inline constexpr std::string_view INFO_POP_UP = "InfoPopUp";
inline constexpr std::string_view BUTTON_CLICK = "ButtonClick";
inline constexpr std::string_view BUTTON_CLOSE = "ButtonClose";
inline constexpr std::string_view TOGGLE_CLICK = "ToggleClick";
inline constexpr std::string_view PROPELLER_WHIRR = "PropellerWhirr";
inline constexpr std::string_view PROPELLER_LAND = "PropellerLand";
inline constexpr std::string_view HAMMER_KNOCK = "HammerKnock";
inline constexpr std::string_view SWAP_SWISH = "SwapSwish";
// One tick at the start of a one-second clip: looped, it ticks once a second.
inline constexpr std::string_view COUNTDOWN_TICK = "CountdownTick";
inline constexpr std::string_view TILES_FALL = "TilesFall";
inline constexpr std::string_view TILES_RISE = "TilesRise";
inline constexpr std::string_view TRAY_TAP = "TrayTap";
inline constexpr std::string_view TRAY_PLACE = "TrayPlace";
// Loops of a few bars, soft, for minutes of listening.
inline constexpr std::string_view MENU_MUSIC = "MenuMusic";
inline constexpr std::string_view LEVEL_MUSIC = "LevelMusic";

// "MergePop3" from (MERGE_POP, 3).
std::string Numbered(std::string_view family, int number);
} // namespace clips

// Every clip's recipe, by identifier.
std::vector<std::pair<std::string, engine::SynthRecipe>> SoundRecipes();

// Registers every clip with its length; the samples are made the first time a device plays it.
void RegisterSoundClips(engine::ClipRegistry& registry);

} // namespace tenfold
