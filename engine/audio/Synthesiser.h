#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <string_view>

namespace engine {

// Renders recipes to clips. Every note is mixed in at its start; the result is scaled down (never up) so its
// peak stays below PEAK, and both ends are faded over EDGE_SECONDS so a clip starts and ends at silence and a
// loop joins without a click.
class Synthesiser {
public:
    static constexpr float PEAK = 0.89f;
    static constexpr double EDGE_SECONDS = 0.003;

    static AudioClip Render(const SynthRecipe& recipe);
    // The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 for a name that is not one.
    static float NoteHz(std::string_view name);
    // The frequency of a MIDI note number (69 is A4).
    static float MidiHz(int note);
};

} // namespace engine
