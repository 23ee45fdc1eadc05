#pragma once

#include "engine/scene/Resources.h"

namespace tenfold {

class BoosterAnimationConfig;
class GameplaySounds;

// Drawn stand-ins for the booster art: a propeller (hub and two blades) and a hammer (handle and head).
class BoosterTemplates {
public:
    static constexpr const char* PROPELLER_NAME = "BoostersPropeller";

    static engine::ObjectTemplate MakePropellerTemplate(const BoosterAnimationConfig* config,
                                                        GameplaySounds* sounds);
    static engine::ObjectTemplate MakeHammerTemplate(const BoosterAnimationConfig* config);
    // Registers both under their names ("PowerupHammer" for the hammer). The config and the sounds must
    // outlive every copy.
    static void Register(const BoosterAnimationConfig* config, GameplaySounds* sounds);
};

} // namespace tenfold
