/*
 * Composes the game's effects and music as data: lists of instruments and timed notes that the
 * synthesiser can render into samples. Small factories such as Bell and Pad describe timbres, the
 * Recipe builder collects them with their notes, and one function per clip or numbered family
 * returns the finished recipe. SoundRecipes pairs each recipe with its identifier, and
 * RegisterSoundClips hands the registry each name, length and a callback that renders on demand.
 * Times are in seconds, and a clip's length has to leave room for the release of its last note.
 */
#include "game/config/SoundRecipes.h"

#include "engine/audio/ClipRegistry.h"
#include "engine/audio/Synthesiser.h"

#include <array>
#include <cmath>

namespace tenfold {

namespace clips {
// Both the registered names and the references in SoundClips.cpp are built here, so a change of
// format reaches both sides together.
std::string Numbered(std::string_view family, int number) {
    return std::string(family) + std::to_string(number);
}
} // namespace clips

namespace {

using engine::FilterMode;
using engine::SynthEnvelope;
using engine::SynthInstrument;
using engine::SynthNote;
using engine::SynthRecipe;
using engine::Waveform;

// Music is soft and low: half the sample rate halves its memory and synthesis with nothing audible lost.
constexpr int MUSIC_SAMPLE_RATE = 22050;

float Hz(std::string_view note) {
    return engine::Synthesiser::NoteHz(note);
}

// Shifts a frequency by semitones.
float Transpose(float hz, int semitones) {
    // Equal temperament: 12 semitones double the frequency, and -1 multiplies it by about 0.944,
    // taking C4 from 261.6 Hz to about 246.9 Hz.
    return hz * std::pow(2.f, static_cast<float>(semitones) / 12.f);
}

// Attack, decay and release are times, while sustain is a level. With a sustain of 0 the note
// fades out by itself once attack and decay have passed, however long it is held; the struck
// sounds below rely on this.
SynthEnvelope Envelope(float attack, float decay, float sustain, float release) {
    SynthEnvelope envelope;
    envelope.Attack = attack;
    envelope.Decay = decay;
    envelope.Sustain = sustain;
    envelope.Release = release;
    return envelope;
}

// A sine with a bright, quickly fading overtone: a small bell.
SynthInstrument Bell(float decay, float gain) {
    SynthInstrument bell;
    // A ratio that is not a whole number puts the overtones off the harmonic series, which is what
    // makes the tone metallic. The modulation fades in about a third of the decay time, so a bell
    // with a 0.4 s decay loses its brightness after 0.14 s and ends as a plain sine.
    bell.FmRatio = 3.5f;
    bell.FmIndex = 2.2f;
    bell.FmDecay = decay * 0.35f;
    bell.Envelope = Envelope(0.002f, decay, 0.f, 0.05f);
    bell.Gain = gain;
    return bell;
}

// A soft wooden pluck (marimba-like): a sine with a fourth-harmonic knock that dies at once.
SynthInstrument Pluck(float decay, float gain) {
    SynthInstrument pluck;
    pluck.FmRatio = 4.f;
    pluck.FmIndex = 1.6f;
    pluck.FmDecay = 0.025f;
    pluck.Envelope = Envelope(0.003f, decay, 0.f, 0.04f);
    pluck.Gain = gain;
    return pluck;
}

// An electric piano: a sine modulated at its own frequency, the modulation fading as the note rings.
SynthInstrument Piano(float gain) {
    SynthInstrument piano;
    piano.FmRatio = 1.f;
    piano.FmIndex = 1.4f;
    piano.FmDecay = 0.35f;
    piano.Envelope = Envelope(0.004f, 0.9f, 0.15f, 0.25f);
    piano.Gain = gain;
    return piano;
}

// A warm pad: two detuned triangles through a low-pass, slow in and out.
SynthInstrument Pad(float gain) {
    SynthInstrument pad;
    pad.Wave = Waveform::Triangle;
    pad.DetuneCents = 7.f;
    pad.Filter = FilterMode::LowPass;
    pad.CutoffStart = 900.f;
    pad.CutoffEnd = 1400.f;
    pad.Envelope = Envelope(0.35f, 0.6f, 0.7f, 0.45f);
    pad.Gain = gain;
    return pad;
}

// A round bass: a triangle whose low-pass closes from 500 to 300 Hz, so the start of a note is a
// little clearer than its tail. The 0.4 sustain keeps longer notes sounding after the decay.
SynthInstrument Bass(float gain) {
    SynthInstrument bass;
    bass.Wave = Waveform::Triangle;
    bass.Filter = FilterMode::LowPass;
    bass.CutoffStart = 500.f;
    bass.CutoffEnd = 300.f;
    bass.Envelope = Envelope(0.01f, 0.5f, 0.4f, 0.12f);
    bass.Gain = gain;
    return bass;
}

// A flute-like lead: a sine with a slow vibrato and a breath of noise.
SynthInstrument Flute(float gain) {
    SynthInstrument flute;
    flute.VibratoHz = 5.f;
    flute.VibratoCents = 12.f;
    flute.NoiseMix = 0.04f;
    flute.Envelope = Envelope(0.06f, 0.4f, 0.6f, 0.2f);
    flute.Gain = gain;
    return flute;
}

// A brassy lead for fanfares: a saw through a low-pass that opens on the attack.
SynthInstrument Brass(float gain) {
    SynthInstrument brass;
    brass.Wave = Waveform::Saw;
    brass.DetuneCents = 5.f;
    brass.Filter = FilterMode::LowPass;
    // The cutoff travels from 2600 Hz down to 900 Hz, so a note is at its brightest when it
    // starts. FailSting lowers both ends for a darker horn.
    brass.CutoffStart = 2600.f;
    brass.CutoffEnd = 900.f;
    brass.Resonance = 1.f;
    brass.VibratoHz = 5.5f;
    brass.VibratoCents = 8.f;
    brass.Envelope = Envelope(0.02f, 0.3f, 0.6f, 0.15f);
    brass.Gain = gain;
    return brass;
}

// Filtered noise: hats, clicks, swishes and whirrs.
SynthInstrument Noise(FilterMode mode, float from, float to, float resonance, SynthEnvelope envelope,
                      float gain) {
    SynthInstrument noise;
    noise.Wave = Waveform::Noise;
    noise.Filter = mode;
    noise.CutoffStart = from;
    noise.CutoffEnd = to;
    noise.Resonance = resonance;
    noise.Envelope = envelope;
    noise.Gain = gain;
    return noise;
}

// A sine that drops in pitch: knocks and thuds.
SynthInstrument Thump(float decay, float gain) {
    SynthInstrument thump;
    // The instrument holds no pitch movement of its own; it comes from the glideTo of each note.
    // PropellerLand slides from 160 to 70 Hz for a thud, while MergePop and InfoPopUp use the same
    // instrument sliding upwards.
    thump.Envelope = Envelope(0.002f, decay, 0.f, 0.03f);
    thump.Gain = gain;
    return thump;
}

// Builds one SynthRecipe step by step. Add an instrument first and keep the index it returns,
// since notes refer to instruments by that index; Note returns the builder so calls can be
// chained, and Done returns a copy, leaving the builder intact. Nothing checks that notes fit
// within the length or that an index exists, so each recipe has to see to both.
class Recipe {
public:
    Recipe(double length, float gain, uint32_t seed,
           int sampleRate = engine::AudioClip::DEFAULT_SAMPLE_RATE) {
        _recipe.Length = length;
        _recipe.Gain = gain;
        _recipe.Seed = seed;
        _recipe.SampleRate = sampleRate;
    }
    int Add(const SynthInstrument& instrument) {
        _recipe.Instruments.push_back(instrument);
        return static_cast<int>(_recipe.Instruments.size()) - 1;
    }
    // A nonzero glideTo is the frequency in Hz that the pitch slides to; the default of 0 stands
    // for a steady note. The overload taking a note name offers no glide, so sliding notes convert
    // their names with Hz first.
    Recipe& Note(int instrument, double start, double duration, float hz, float velocity = 1.f,
                 float glideTo = 0.f) {
        SynthNote note;
        note.Instrument = instrument;
        note.Start = start;
        note.Duration = duration;
        note.Frequency = hz;
        note.Velocity = velocity;
        note.GlideTo = glideTo;
        _recipe.Notes.push_back(note);
        return *this;
    }
    Recipe& Note(int instrument, double start, double duration, std::string_view name, float velocity = 1.f) {
        return Note(instrument, start, duration, Hz(name), velocity);
    }
    SynthRecipe Done() const { return _recipe; }

private:
    SynthRecipe _recipe;
};

// One tick of the chain scale, numbered from 1 to CHAIN_TICK_COUNT: number 1 plays G5 and number 8
// plays C7. The table is sized by the count, so raising the count without adding names would leave
// null entries at the end. A 12 ms noise click over the pluck gives the tick its edge.
SynthRecipe ChainTick(int number) {
    static constexpr std::array<const char*, clips::CHAIN_TICK_COUNT> SCALE = {"G5", "A5", "C6", "D6",
                                                                               "E6", "G6", "A6", "C7"};
    Recipe tick(0.14, 0.55f, 11u + static_cast<uint32_t>(number));
    const int tone = tick.Add(Pluck(0.07f, 0.8f));
    const int click = tick.Add(
        Noise(FilterMode::BandPass, 3500.f, 3500.f, 1.2f, Envelope(0.001f, 0.012f, 0.f, 0.01f), 0.25f));
    const char* note = SCALE[static_cast<size_t>(number - 1)];
    return tick.Note(tone, 0.0, 0.08, note).Note(click, 0.0, 0.012, 1000.f).Done();
}

// Each row is a perfect fifth, and the rows climb from C6 to E6 to G6. The upper note enters 35 ms
// late and a little softer, so the pair sounds rolled rather than struck as one. Numbers start at
// 1, as in ChainTick.
SynthRecipe ChainFull(int number) {
    static constexpr std::array<std::array<const char*, 2>, clips::CHAIN_FULL_COUNT> DYADS = {
        {{"C6", "G6"}, {"E6", "B6"}, {"G6", "D7"}}};
    Recipe full(0.45, 0.5f, 21u + static_cast<uint32_t>(number));
    const int bell = full.Add(Bell(0.35f, 0.7f));
    const auto& dyad = DYADS[static_cast<size_t>(number - 1)];
    return full.Note(bell, 0.0, 0.35, dyad[0]).Note(bell, 0.035, 0.33, dyad[1], 0.8f).Done();
}

SynthRecipe MergePop(int number) {
    static constexpr std::array<const char*, clips::MERGE_POP_COUNT> ROOTS = {"C5", "D5", "E5", "G5",
                                                                              "A5", "C6", "D6"};
    Recipe pop(0.22, 0.7f, 31u + static_cast<uint32_t>(number));
    const int body = pop.Add(Thump(0.09f, 0.9f));
    const int puff =
        pop.Add(Noise(FilterMode::LowPass, 2500.f, 600.f, 0.7f, Envelope(0.001f, 0.03f, 0.f, 0.02f), 0.3f));
    // The root is needed as a frequency because the glide target is computed from it: C5 at about
    // 523 Hz slides up to about 994 Hz, just short of an octave.
    const float root = Hz(ROOTS[static_cast<size_t>(number - 1)]);
    // A bubble's pop rises in pitch as it bursts.
    return pop.Note(body, 0.0, 0.12, root, 1.f, root * 1.9f).Note(puff, 0.0, 0.03, 1000.f).Done();
}

// Plays the notes in order, one every step seconds, each 5 per cent of full velocity softer than
// the one before, so a list should stay well under 20 notes. The length must cover the last start
// plus the decay and the bell's 0.05 s release: UpgradeChime needs 3 * 0.07 + 0.4 + 0.05 = 0.66 s
// and has 0.7 s.
SynthRecipe Arpeggio(double length, float gain, uint32_t seed, const std::vector<const char*>& notes,
                     double step, float decay) {
    Recipe arpeggio(length, gain, seed);
    const int bell = arpeggio.Add(Bell(decay, 0.7f));
    for (size_t i = 0; i < notes.size(); ++i) {
        arpeggio.Note(bell, static_cast<double>(i) * step, decay, notes[i],
                      1.f - 0.05f * static_cast<float>(i));
    }
    return arpeggio.Done();
}

SynthRecipe Praise(int number) {
    // Each row a step higher and a note longer.
    std::vector<const char*> notes = {"C6", "E6", "G6", "C7", "E7"};
    // Row 1 keeps C6 and E6, and row 4 keeps all five notes. A fifth row would grow the list past
    // its names and add a null pointer, so raising PRAISE_COUNT needs another note here. The
    // length grows by 0.07 s a row against a step of 0.06 s, so the tail always fits.
    notes.resize(static_cast<size_t>(number) + 1);
    return Arpeggio(0.35 + 0.07 * number, 0.5f, 41u + static_cast<uint32_t>(number), notes, 0.06, 0.3f);
}

// Eight bell notes run upwards 45 ms apart, the last starting at 0.315 s, over a C major pad. The
// pad takes 0.35 s to swell, so it comes up underneath the run instead of covering its first
// notes.
SynthRecipe Unbelievable() {
    Recipe recipe(1.1, 0.5f, 51u);
    const int bell = recipe.Add(Bell(0.5f, 0.6f));
    const int pad = recipe.Add(Pad(0.35f));
    const std::array<const char*, 8> run = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"};
    for (size_t i = 0; i < run.size(); ++i) {
        recipe.Note(bell, 0.045 * static_cast<double>(i), 0.45, run[i], 0.9f);
    }
    for (const char* note : {"C5", "E5", "G5"}) {
        recipe.Note(pad, 0.0, 0.5, note, 0.6f);
    }
    return recipe.Done();
}

SynthRecipe UpgradeChime() {
    return Arpeggio(0.7, 0.55f, 61u, {"C6", "E6", "G6", "C7"}, 0.07, 0.4f);
}

SynthRecipe Affirmation() {
    return Arpeggio(0.5, 0.5f, 62u, {"G5", "C6"}, 0.09, 0.35f);
}

// Three short brass notes lead up to a held C major chord at 0.38 s, with two bells on top. The
// chord ends last, at 0.38 + 0.75 + 0.15 = 1.28 s including its release, which the 1.35 s length
// just holds.
SynthRecipe NewNumberFanfare() {
    Recipe fanfare(1.35, 0.45f, 71u);
    const int brass = fanfare.Add(Brass(0.6f));
    const int bell = fanfare.Add(Bell(0.6f, 0.35f));
    fanfare.Note(brass, 0.0, 0.1, "G4").Note(brass, 0.12, 0.1, "C5").Note(brass, 0.24, 0.1, "E5");
    for (const char* note : {"G5", "E5", "C5"}) {
        fanfare.Note(brass, 0.38, 0.75, note, 0.8f);
    }
    return fanfare.Note(bell, 0.38, 0.6, "C7", 0.7f).Note(bell, 0.45, 0.6, "G6", 0.6f).Done();
}

SynthRecipe FailSting() {
    Recipe sting(1.25, 0.5f, 81u);
    SynthInstrument horn = Brass(0.6f);
    horn.CutoffStart = 1400.f;
    horn.CutoffEnd = 500.f;
    const int low = sting.Add(horn);
    // Falling minor steps, the last one sagging flat: the sound of "no".
    sting.Note(low, 0.0, 0.22, "G4").Note(low, 0.26, 0.22, "Eb4");
    // The last note needs a glide target, so it goes through the Hz overload; it sags one semitone
    // over its half second.
    return sting.Note(low, 0.52, 0.5, Hz("C4"), 1.f, Transpose(Hz("C4"), -1)).Done();
}

SynthRecipe LevelCompleteJingle() {
    Recipe jingle(1.9, 0.45f, 91u);
    const int pluck = jingle.Add(Pluck(0.25f, 0.8f));
    const int bell = jingle.Add(Bell(0.9f, 0.5f));
    const int pad = jingle.Add(Pad(0.4f));
    const std::array<const char*, 6> melody = {"C5", "E5", "G5", "C6", "G5", "C6"};
    // Start times pair with the melody by index, so the two arrays must change together. The final
    // C6 at 0.62 s lands with the bell chord, and the pad starts 20 ms earlier because its attack
    // is slow.
    const std::array<double, 6> at = {0.0, 0.11, 0.22, 0.33, 0.5, 0.62};
    for (size_t i = 0; i < melody.size(); ++i) {
        jingle.Note(pluck, at[i], 0.2, melody[i]);
    }
    for (const char* note : {"C6", "E6", "G6"}) {
        jingle.Note(bell, 0.62, 0.9, note, 0.7f);
    }
    for (const char* note : {"C4", "G4", "E5"}) {
        jingle.Note(pad, 0.6, 0.7, note, 0.7f);
    }
    return jingle.Done();
}

// Two piano chords, a short G major followed by a longer C major: the step from dominant to tonic
// makes the clip sound finished. The second chord is played at full velocity, the first at 0.8.
SynthRecipe WellDone() {
    Recipe recipe(0.95, 0.45f, 101u);
    const int piano = recipe.Add(Piano(0.6f));
    for (const char* note : {"G5", "B5", "D6"}) {
        recipe.Note(piano, 0.0, 0.12, note, 0.8f);
    }
    for (const char* note : {"C6", "E6", "G6"}) {
        recipe.Note(piano, 0.16, 0.5, note);
    }
    return recipe.Done();
}

SynthRecipe RankUp() {
    Recipe recipe(0.8, 0.45f, 111u);
    const int brass = recipe.Add(Brass(0.5f));
    const int bell = recipe.Add(Bell(0.4f, 0.5f));
    recipe.Note(brass, 0.0, 0.3, Hz("C5"), 0.8f, Hz("G5"));
    for (int i = 0; i < 4; ++i) {
        // Whole-tone steps above G6: i from 0 to 3 gives 0, 2, 4 and 6 semitones. The last bell
        // starts at 0.38 s and is gone by 0.78 s, inside the 0.8 s clip.
        recipe.Note(bell, 0.2 + 0.06 * i, 0.35, Transpose(Hz("G6"), 2 * i), 0.7f);
    }
    return recipe.Done();
}

SynthRecipe InfoPopUp() {
    Recipe recipe(0.28, 0.6f, 121u);
    const int body = recipe.Add(Thump(0.14f, 0.8f));
    return recipe.Note(body, 0.0, 0.16, Hz("E5"), 1.f, Hz("B5")).Done();
}

// Shared by the button, toggle and tray-tap clips, which differ in pitch, length and seed. The
// tone takes 0.03 s plus a 0.04 s release, so 0.07 s, the length of TOGGLE_CLICK, is the shortest
// that holds it whole.
SynthRecipe Click(float hz, double length, uint32_t seed) {
    Recipe recipe(length, 0.5f, seed);
    const int tone = recipe.Add(Pluck(0.025f, 0.7f));
    const int tap = recipe.Add(
        Noise(FilterMode::HighPass, 4000.f, 4000.f, 0.7f, Envelope(0.0005f, 0.006f, 0.f, 0.004f), 0.35f));
    return recipe.Note(tone, 0.0, 0.03, hz).Note(tap, 0.0, 0.006, 1000.f).Done();
}

SynthRecipe PropellerWhirr() {
    Recipe whirr(1.0, 0.55f, 131u);
    // A one-off instrument, built in a lambda that is called on the spot so its settings stay out
    // of the shared factories. The filter opens from 500 to 1200 Hz while the note slides from 90
    // to 170 Hz, so the hum grows brighter as it rises.
    const int hum = whirr.Add([] {
        SynthInstrument instrument;
        instrument.Wave = Waveform::Saw;
        instrument.Filter = FilterMode::LowPass;
        instrument.CutoffStart = 500.f;
        instrument.CutoffEnd = 1200.f;
        instrument.Envelope = Envelope(0.08f, 0.5f, 0.7f, 0.15f);
        instrument.Gain = 0.35f;
        return instrument;
    }());
    const int chop = whirr.Add(
        Noise(FilterMode::BandPass, 900.f, 1600.f, 1.5f, Envelope(0.004f, 0.025f, 0.f, 0.01f), 0.8f));
    whirr.Note(hum, 0.0, 0.8, 90.f, 1.f, 170.f);
    // Blade chops that speed up as the rotor spins up.
    double at = 0.0;
    double gap = 0.06;
    // Stopping new chops at 0.82 s leaves the last one, and the hum's release at 0.95 s, room to
    // end within the one-second clip. Velocity follows the start time, from 0.5 at the beginning
    // to about 0.9.
    while (at < 0.82) {
        whirr.Note(chop, at, 0.02, 1000.f, static_cast<float>(0.5 + 0.5 * at));
        at += gap;
        // Each gap is 7 per cent shorter than the last: 0.06, 0.0558, 0.0519 and so on, reaching
        // the 0.03 s floor after ten steps. The floor keeps the chops apart and bounds how many
        // notes the loop adds.
        gap = std::max(0.03, gap * 0.93);
    }
    return whirr.Done();
}

SynthRecipe PropellerLand() {
    Recipe land(0.5, 0.6f, 141u);
    const int thud = land.Add(Thump(0.15f, 0.9f));
    const int bell = land.Add(Bell(0.35f, 0.4f));
    return land.Note(thud, 0.0, 0.15, 160.f, 1.f, 70.f).Note(bell, 0.04, 0.35, "E6", 0.7f).Done();
}

SynthRecipe HammerKnock() {
    Recipe knock(0.4, 0.7f, 151u);
    const int thud = knock.Add(Thump(0.12f, 1.f));
    const int wood =
        knock.Add(Noise(FilterMode::BandPass, 1300.f, 900.f, 3.f, Envelope(0.001f, 0.04f, 0.f, 0.02f), 0.9f));
    // Two knocks, the second the harder: a hammer finding its mark.
    knock.Note(thud, 0.0, 0.08, 140.f, 0.6f, 70.f).Note(wood, 0.0, 0.03, 1000.f, 0.6f);
    return knock.Note(thud, 0.14, 0.12, 130.f, 1.f, 55.f).Note(wood, 0.14, 0.04, 1000.f).Done();
}

// The swish is a band of noise sweeping from 500 to 4500 Hz. Its volume swells for 0.12 s and then
// fades for 0.2 s, so it seems to pass by rather than strike.
SynthRecipe SwapSwish() {
    Recipe swish(0.4, 0.6f, 161u);
    const int air =
        swish.Add(Noise(FilterMode::BandPass, 500.f, 4500.f, 1.4f, Envelope(0.12f, 0.2f, 0.f, 0.06f), 1.f));
    return swish.Note(air, 0.0, 0.3, 1000.f).Done();
}

SynthRecipe CountdownTick() {
    // The length sets the period when the clip loops, so trimming the silence after the tick would
    // speed up the countdown.
    Recipe tick(1.0, 0.5f, 171u);
    SynthInstrument block = Pluck(0.04f, 0.8f);
    block.FmRatio = 2.7f;
    const int wood = tick.Add(block);
    return tick.Note(wood, 0.0, 0.05, "A5").Done();
}

// One table serves both directions: falling reads it from C6 down to G4, rising reads it from the
// end, so i = 0 plays G4. The velocity cycles through 0.6, 0.65 and 0.7, which keeps the eight
// even steps from sounding mechanical.
SynthRecipe TilesCascade(bool rising) {
    Recipe cascade(0.8, 0.5f, rising ? 181u : 182u);
    const int tap = cascade.Add(Pluck(0.06f, 0.6f));
    const std::array<const char*, 8> steps = {"C6", "A5", "G5", "E5", "D5", "C5", "A4", "G4"};
    for (size_t i = 0; i < steps.size(); ++i) {
        const char* note = rising ? steps[steps.size() - 1 - i] : steps[i];
        cascade.Note(tap, 0.07 * static_cast<double>(i), 0.06, note,
                     0.6f + 0.05f * static_cast<float>(i % 3));
    }
    return cascade.Done();
}

SynthRecipe TrayPlace() {
    Recipe place(0.2, 0.6f, 191u);
    const int thud = place.Add(Thump(0.08f, 0.8f));
    return place.Note(thud, 0.0, 0.06, 300.f, 1.f, 180.f).Done();
}

// A bar of music: chord tones low to high, and the bass root.
struct Bar {
    std::array<const char*, 3> Chord;
    const char* Root;
};

// Soft loop, F major at 84 beats a minute, eight bars: F Dm Bb C, then F Dm Bb C with the tune answered.
SynthRecipe MenuMusic() {
    constexpr double BEAT = 60.0 / 84.0;
    constexpr double BAR = 4.0 * BEAT;
    const std::array<Bar, 8> bars = {{{{"F4", "A4", "C5"}, "F2"},
                                      {{"F4", "A4", "D5"}, "D2"},
                                      {{"F4", "Bb4", "D5"}, "Bb1"},
                                      {{"E4", "G4", "C5"}, "C2"},
                                      {{"F4", "A4", "C5"}, "F2"},
                                      {{"F4", "A4", "D5"}, "D2"},
                                      {{"F4", "Bb4", "D5"}, "Bb1"},
                                      {{"E4", "G4", "C5"}, "C2"}}};
    // A beat lasts 60 / 84, about 0.714 s, so a bar is about 2.86 s and the loop about 22.9 s. The
    // length is exactly eight bars, with no tail added, so that the repeat falls on the beat.
    Recipe music(8.0 * BAR, 0.5f, 201u, MUSIC_SAMPLE_RATE);
    const int pad = music.Add(Pad(0.16f));
    const int piano = music.Add(Piano(0.22f));
    const int bass = music.Add(Bass(0.45f));
    const int flute = music.Add(Flute(0.2f));
    for (size_t b = 0; b < bars.size(); ++b) {
        const double start = static_cast<double>(b) * BAR;
        for (const char* note : bars[b].Chord) {
            // The pad's release ends inside its bar, so nothing rings across the loop's seam.
            music.Note(pad, start, BAR - 0.5, note, 0.8f);
        }
        music.Note(bass, start, 1.5 * BEAT, bars[b].Root)
            .Note(bass, start + 2.5 * BEAT, 1.2 * BEAT, bars[b].Root, 0.7f);
        // Broken chord in eighths, up and back down.
        const std::array<size_t, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
        for (size_t e = 0; e < pattern.size(); ++e) {
            const float hz = Transpose(Hz(bars[b].Chord[pattern[e]]), 12);
            // Only the very last piano note is cut short. It starts about 0.36 s before the seam:
            // 0.05 s plus the 0.25 s release fits there, while the usual 0.3 s would run past the
            // end of the clip.
            const bool last = b + 1 == bars.size() && e + 1 == pattern.size();
            music.Note(piano, start + 0.5 * BEAT * static_cast<double>(e), last ? 0.05 : 0.3, hz,
                       e % 2 == 0 ? 0.8f : 0.55f);
        }
    }
    // The tune: two phrases in the first half, answered in the second.
    struct Tone {
        double Beat;
        double Beats;
        const char* Note;
    };
    // Beats count from the start of the loop, four to a bar, so beat 16 opens the fifth bar. Each
    // entry carries its own start, so the order of the table does not matter, and the answer below
    // fills the gap this list leaves between beats 16 and 24.
    const std::array<Tone, 14> tune = {{{0, 1.5, "A5"},
                                        {1.5, 0.5, "G5"},
                                        {2, 2, "F5"},
                                        {4, 1.5, "D5"},
                                        {5.5, 0.5, "E5"},
                                        {6, 2, "F5"},
                                        {8, 1.5, "D5"},
                                        {9.5, 0.5, "F5"},
                                        {10, 2, "Bb5"},
                                        {12, 1.5, "G5"},
                                        {13.5, 0.5, "A5"},
                                        {14, 1.5, "G5"},
                                        {24, 1.5, "A5"},
                                        {26, 3, "C6"}}};
    for (const Tone& tone : tune) {
        // The 0.1 is in seconds, not beats: it lifts each note early so that the next one is heard
        // as a new breath. Half a beat is about 0.357 s, so the shortest notes last about 0.257 s,
        // and an entry must be longer than 0.1 s.
        music.Note(flute, tone.Beat * BEAT, tone.Beats * BEAT - 0.1, tone.Note, 0.8f);
    }
    const std::array<Tone, 5> answer = {
        {{16, 2, "C6"}, {18, 2, "A5"}, {20, 2, "F5"}, {22, 1.5, "G5"}, {28, 2.5, "F5"}}};
    for (const Tone& tone : answer) {
        music.Note(flute, tone.Beat * BEAT, tone.Beats * BEAT - 0.1, tone.Note, 0.75f);
    }
    return music.Done();
}

// A lighter loop for play, C major at 100 beats a minute, eight bars: C Am F G, C Em F G, marimba over a
// soft pad with brushed hats.
SynthRecipe LevelMusic() {
    constexpr double BEAT = 60.0 / 100.0;
    constexpr double BAR = 4.0 * BEAT;
    const std::array<Bar, 8> bars = {{{{"C4", "E4", "G4"}, "C2"},
                                      {{"C4", "E4", "A4"}, "A1"},
                                      {{"C4", "F4", "A4"}, "F1"},
                                      {{"D4", "G4", "B4"}, "G1"},
                                      {{"C4", "E4", "G4"}, "C2"},
                                      {{"B3", "E4", "G4"}, "E2"},
                                      {{"C4", "F4", "A4"}, "F1"},
                                      {{"D4", "G4", "B4"}, "G1"}}};
    Recipe music(8.0 * BAR, 0.5f, 211u, MUSIC_SAMPLE_RATE);
    const int pad = music.Add(Pad(0.1f));
    const int marimba = music.Add(Pluck(0.3f, 0.3f));
    const int bass = music.Add(Bass(0.45f));
    // At 22050 samples a second nothing above 11025 Hz can be represented, so this high-pass
    // leaves the hats a band from about 7000 to 11025 Hz. A lower music rate would thin them out.
    const int hat = music.Add(
        Noise(FilterMode::HighPass, 7000.f, 7000.f, 0.7f, Envelope(0.001f, 0.03f, 0.f, 0.02f), 0.06f));
    for (size_t b = 0; b < bars.size(); ++b) {
        const double start = static_cast<double>(b) * BAR;
        for (const char* note : bars[b].Chord) {
            music.Note(pad, start, BAR - 0.5, note, 0.7f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const char* root = bars[b].Root;
            // The third beat plays 1.5 times the root, a fifth above it: C2 at about 65.4 Hz
            // becomes about 98.1 Hz. The first and third beats are the strong ones.
            music.Note(bass, start + beat * BEAT, 0.6 * BEAT, Hz(root) * (beat == 2 ? 1.5f : 1.f),
                       beat % 2 == 0 ? 1.f : 0.6f);
            music.Note(hat, start + (beat + 0.5) * BEAT, 0.02, 1000.f, beat == 3 ? 1.f : 0.7f);
        }
        // Sixteenth-note marimba figure over the chord, an octave up, one bar in two climbing higher.
        const std::array<size_t, 8> pattern = {0, 1, 2, 1, 2, 1, 0, 1};
        for (size_t e = 0; e < pattern.size(); ++e) {
            // The second half of every second bar goes up two octaves instead of one. Steps are
            // half a beat, 0.3 s, so the last note starts 2.1 s into the 2.4 s bar and its 0.25 s
            // plus the 0.04 s release end just before the seam.
            const int octave = (b % 2 == 1 && e >= 4) ? 24 : 12;
            const float hz = Transpose(Hz(bars[b].Chord[pattern[e]]), octave);
            music.Note(marimba, start + 0.5 * BEAT * static_cast<double>(e), 0.25, hz,
                       e % 2 == 0 ? 0.9f : 0.6f);
        }
    }
    return music.Done();
}

} // namespace

// Builds the whole list anew on each call, the numbered families first and then the single clips.
// It creates only note data and no samples, but callers should still keep the result rather than
// call it repeatedly.
std::vector<std::pair<std::string, SynthRecipe>> SoundRecipes() {
    std::vector<std::pair<std::string, SynthRecipe>> recipes;
    for (int i = 1; i <= clips::CHAIN_TICK_COUNT; ++i) {
        recipes.emplace_back(clips::Numbered(clips::CHAIN_TICK, i), ChainTick(i));
    }
    for (int i = 1; i <= clips::CHAIN_FULL_COUNT; ++i) {
        recipes.emplace_back(clips::Numbered(clips::CHAIN_FULL, i), ChainFull(i));
    }
    for (int i = 1; i <= clips::MERGE_POP_COUNT; ++i) {
        recipes.emplace_back(clips::Numbered(clips::MERGE_POP, i), MergePop(i));
    }
    for (int i = 1; i <= clips::PRAISE_COUNT; ++i) {
        recipes.emplace_back(clips::Numbered(clips::PRAISE, i), Praise(i));
    }
    // The size is written out, so a new row must raise it. With too few rows the remaining entries
    // would become recipes with empty names, while too many do not compile.
    const std::array<std::pair<std::string_view, SynthRecipe>, 22> named = {{
        {clips::UNBELIEVABLE, Unbelievable()},
        {clips::UPGRADE_CHIME, UpgradeChime()},
        {clips::AFFIRMATION, Affirmation()},
        {clips::NEW_NUMBER_FANFARE, NewNumberFanfare()},
        {clips::FAIL_STING, FailSting()},
        {clips::LEVEL_COMPLETE_JINGLE, LevelCompleteJingle()},
        {clips::WELL_DONE, WellDone()},
        {clips::RANK_UP, RankUp()},
        {clips::INFO_POP_UP, InfoPopUp()},
        {clips::BUTTON_CLICK, Click(Hz("E6"), 0.08, 221u)},
        {clips::BUTTON_CLOSE, Click(Hz("A5"), 0.09, 222u)},
        {clips::TOGGLE_CLICK, Click(Hz("B6"), 0.07, 223u)},
        {clips::PROPELLER_WHIRR, PropellerWhirr()},
        {clips::PROPELLER_LAND, PropellerLand()},
        {clips::HAMMER_KNOCK, HammerKnock()},
        {clips::SWAP_SWISH, SwapSwish()},
        {clips::COUNTDOWN_TICK, CountdownTick()},
        {clips::TILES_FALL, TilesCascade(false)},
        {clips::TILES_RISE, TilesCascade(true)},
        {clips::TRAY_TAP, Click(Hz("C6"), 0.08, 224u)},
        {clips::TRAY_PLACE, TrayPlace()},
        {clips::MENU_MUSIC, MenuMusic()},
    }};
    for (const auto& [name, recipe] : named) {
        recipes.emplace_back(std::string(name), recipe);
    }
    recipes.emplace_back(std::string(clips::LEVEL_MUSIC), LevelMusic());
    return recipes;
}

void RegisterSoundClips(engine::ClipRegistry& registry) {
    for (auto& [name, recipe] : SoundRecipes()) {
        // The length is copied out before the capture below moves the recipe away, because the
        // order in which call arguments are evaluated is not fixed.
        const double length = recipe.Length;
        // The callback owns its recipe, since the list it came from is gone once the loop ends.
        // Rendering does not change the captured recipe, so the callback can run again and start
        // from the same data.
        registry.Register(name, length,
                          [recipe = std::move(recipe)] { return engine::Synthesiser::Render(recipe); });
    }
}

} // namespace tenfold
