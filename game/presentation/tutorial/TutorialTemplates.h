#pragma once

#include "engine/scene/Resources.h"
#include "game/presentation/tutorial/TutorialTextTable.h"

namespace tenfold {

// The tutorial's drawn pieces: a pointing hand (a gloved hand of rounded shapes, outlined, with a soft
// shadow) over the board, and the text above the board on a canvas of its own.
class TutorialTemplates {
public:
    // Above the HUD (10), below the level card (15).
    static constexpr int TEXT_CANVAS_ORDER = 12;
    // Above the blocks, the trail and the boosters.
    static constexpr int HAND_SORTING_ORDER = 2100;

    static engine::ObjectTemplate MakeHandTemplate();
    static engine::ObjectTemplate MakeTextTemplate(TutorialTextTable texts);
    // Registers both under their names.
    static void Register(TutorialTextTable texts);
};

} // namespace tenfold
