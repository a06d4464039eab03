/*
 * Composes the game's sounds in code. Each function lays notes, bells and noises on a Track at
 * times in seconds and returns the finished samples. The recipe table pairs these functions with
 * the names that clips are looked up by, and nothing is synthesised until a clip asks for its
 * samples.
 */
#include "platform/audio/GameSounds.h"

#include "platform/audio/Synth.h"

using namespace synth;

namespace {

// "Jingle Bells", the chorus, in C major: notes as MIDI numbers, lengths in beats.
struct Note {
    int midi;
    double beats;
};
// Each row is one bar of 4 beats, and the 16 rows add up to 64, the length jingleMusic() gives its
// track. A changed note length must be made up within its bar, or the tune slides against the
// chords.
const Note kChorus[] = {
    {76, 1}, {76, 1}, {76, 2},                        // Jingle bells,
    {76, 1}, {76, 1}, {76, 2},                        // jingle bells,
    {76, 1}, {79, 1}, {72, 1.5}, {74, 0.5},           // jingle all the
    {76, 4},                                          // way!
    {77, 1}, {77, 1}, {77, 1.5}, {77, 0.5},           // Oh what fun it
    {77, 1}, {76, 1}, {76, 1}, {76, 0.5}, {76, 0.5},  // is to ride in a
    {76, 1}, {74, 1}, {74, 1}, {76, 1},               // one horse open
    {74, 2}, {79, 2},                                 // sleigh, hey!
    {76, 1}, {76, 1}, {76, 2},
    {76, 1}, {76, 1}, {76, 2},
    {76, 1}, {79, 1}, {72, 1.5}, {74, 0.5},
    {76, 4},
    {77, 1}, {77, 1}, {77, 1.5}, {77, 0.5},
    {77, 1}, {76, 1}, {76, 1}, {76, 0.5}, {76, 0.5},
    {79, 1}, {79, 1}, {77, 1}, {74, 1},
    {72, 4},
};

// One chord a bar: bass root and the three notes of the off-beat stabs.
struct Chord {
    int root;
    int notes[3];
};
// The stab notes are reordered to stay between 60 and 72, so the harmony moves little from chord
// to chord. D7 leaves out its fifth, and G7 has its root only in the bass.
constexpr Chord C{48, {60, 64, 67}}, F{41, {60, 65, 69}}, D7{50, {62, 66, 72}}, G{43, {62, 67, 71}},
    G7{43, {62, 65, 71}};
// Matches kChorus bar for bar; the second half repeats the first except for G7 and C at the close.
const Chord kBars[16] = {C, C, C, C, F, C, D7, G, C, C, C, C, F, C, G7, C};

std::vector<float> jingleMusic() {
    const double beat = 0.3;  // a crotchet at 200 a minute: 64 beats make a 19.2 s loop
    Track t(64 * beat, true);
    double at = 0;
    for (const Note& n : kChorus) {
        // Each note is damped as the next is struck, so the tune stays clear.
        double hold = n.beats * beat - 0.02;
        glockenspiel(t, at, midiHz(n.midi), 0.9, hold);
        // The same tune an octave (12 semitones) lower and softer, to give the bells body.
        celesta(t, at, midiHz(n.midi - 12), 0.3, hold);
        at += n.beats * beat;
    }
    Noise rng(7);
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = kBars[bar];
        for (int b = 0; b < 4; ++b) {
            // Four beats to the bar: bar 3, beat 2, both counted from 0, falls at 14 * 0.3 = 4.2
            // s.
            double when = (bar * 4 + b) * beat;
            // Bass on beats 0 and 2, chord on beats 1 and 3. The second bass note is a fifth (7
            // semitones) above the root, so C gives 48, then 55.
            if (b % 2 == 0)
                bass(t, when, midiHz(b == 0 ? c.root : c.root + 7), 0.55, 2 * beat - 0.02);
            else
                for (int note : c.notes) celesta(t, when, midiHz(note), 0.14, beat * 0.8);
            sleighBells(t, when, b % 2 ? 0.32 : 0.22, rng);
            // Softer bells halfway between beats; the last falls at 18.9 + 0.15 = 19.05 s, still
            // inside the 19.2 s track.
            sleighBells(t, when + beat / 2, 0.1, rng);
        }
    }
    return t.finish(0.7f);
}

// Four quick notes, 0.11 s apart, climb to a high C at 0.48 s, where a C major chord and the bass
// join in. The quiet sparkle starts at 0.62 s and strikes its last note at 0.80 s, leaving the
// rest of the 2.6 s to ring out.
std::vector<float> winTune() {
    Track t(2.6, false);
    Noise rng(11);
    const int rise[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) glockenspiel(t, i * 0.11, midiHz(rise[i]), 0.8);
    glockenspiel(t, 0.48, midiHz(84), 1.0);
    for (int note : {72, 76, 79}) celesta(t, 0.48, midiHz(note), 0.35);
    bass(t, 0.48, midiHz(48), 0.6);
    const int sparkle[] = {88, 91, 96, 100};
    for (int i = 0; i < 4; ++i) glockenspiel(t, 0.62 + i * 0.06, midiHz(sparkle[i]), 0.25);
    for (double when : {0.0, 0.48, 0.78, 1.08}) sleighBells(t, when, 0.35, rng);
    return t.finish(0.85f);
}

std::vector<float> lostTune() {
    Track t(2.8, false);
    Tone brass;
    brass.attack = 0.03;
    brass.release = 0.08;
    brass.harmonics = 8;
    brass.brightStart = 0.35;
    brass.brightEnd = 0.6;
    const int fall[] = {55, 54, 53};
    // Three notes, each a semitone lower, start 0.45 s apart and last 0.42 s, so a short gap
    // separates them.
    for (int i = 0; i < 3; ++i) tone(t, i * 0.45, 0.42, midiHz(fall[i]), 0.6, brass);
    // Changed after the loop so that only the long last note wavers. It starts at 1.35 s, where a
    // fourth short note would have come.
    brass.vibratoHz = 5.5;
    brass.vibratoDepth = 0.012;
    brass.wahHz = 3.0;
    brass.release = 0.4;
    tone(t, 1.35, 1.3, midiHz(52), 0.6, brass);
    return t.finish(0.8f);
}

// Two bell notes a fourth apart, 0.075 s from one to the next, then a soft note an octave above
// the first.
std::vector<float> giftChime() {
    Track t(0.9, false);
    glockenspiel(t, 0.0, midiHz(83), 0.7);
    glockenspiel(t, 0.075, midiHz(88), 1.0);
    celesta(t, 0.15, midiHz(95), 0.3);
    return t.finish(0.85f);
}

std::vector<float> warningBeeps() {
    // The track length sets the rhythm of the loop: beeps at 0 and 0.16 s, then a rest until the
    // second is full. Shortening it would make the warning faster.
    Track t(1.0, false);  // one "beep-beep" a second; the source loops it
    Tone beep;
    beep.attack = 0.004;
    beep.release = 0.02;
    beep.harmonics = 5;
    beep.oddOnly = true;
    beep.brightStart = beep.brightEnd = 0.6;
    tone(t, 0.0, 0.1, midiHz(88), 0.8, beep);
    tone(t, 0.16, 0.1, midiHz(88), 0.8, beep);
    return t.finish(0.8f);
}

std::vector<float> arrowCue() {
    Track t(0.6, false);
    Tone chirp;
    chirp.attack = 0.005;
    chirp.release = 0.03;
    chirp.harmonics = 2;
    chirp.brightStart = chirp.brightEnd = 0.3;
    // Gliding from 700 to 1400 rises one octave. The bell enters at 0.1 s, just before the 0.12 s
    // chirp ends, so the two run together.
    chirp.glideTo = 1400;
    tone(t, 0.0, 0.12, 700, 0.6, chirp);
    glockenspiel(t, 0.1, midiHz(89), 0.5);
    return t.finish(0.8f);
}

std::vector<float> fightSwoosh() {
    Track t(0.6, false);
    Noise rng(23);
    sweep(t, 0.0, 0.35, 400, 3000, 700, 1.0, rng);
    static const Partial thump[] = {{1.0, 1.0, 0.1}, {1.6, 0.4, 0.05}};
    // The thump and the hoof noise land together at 0.3 s, while the 0.35 s sweep is still
    // sounding, so the swoosh runs into the blow.
    strike(t, 0.3, 70, 0.9, thump, 0.001);
    hoof(t, 0.3, 0.5, rng);
    return t.finish(0.85f);
}

std::vector<float> santaRide() {
    Track t(2.4, true);  // reindeer galloping with the sleigh's bells
    Noise rng(31);
    // 16 bells at 0.15 s fill the 2.4 s exactly, so the step from the last bell back to the first
    // is like any other. Every second bell is softer.
    for (int i = 0; i < 16; ++i) sleighBells(t, i * 0.15, i % 2 ? 0.2 : 0.35, rng);
    // Four gallops of 0.6 s also fill the loop. Each has three beats 0.09 s apart, the third the
    // loudest, then a rest of 0.42 s.
    for (int cycle = 0; cycle < 4; ++cycle) {
        double at = cycle * 0.6;
        hoof(t, at, 0.45, rng);
        hoof(t, at + 0.09, 0.45, rng);
        hoof(t, at + 0.18, 0.7, rng);
    }
    return t.finish(0.7f);
}

std::vector<float> sleighBellsShaken() {
    Track t(1.2, true);
    Noise rng(37);
    // A 0.6 s figure (0, 0.3, 0.45) played twice. From 1.05 s to the loop's end is 0.15 s, the
    // same as between 0.45 and 0.6, so the rhythm carries across the seam.
    const double pattern[] = {0.0, 0.3, 0.45, 0.6, 0.9, 1.05};
    for (double at : pattern) sleighBells(t, at, 0.4, rng);
    return t.finish(0.7f);
}

std::vector<float> hoHoHo() {
    Track t(1.35, false);
    Noise rng(41);
    voiceHo(t, 0.0, 0.3, 125, 105, 1.0, rng);
    voiceHo(t, 0.4, 0.3, 118, 100, 1.0, rng);
    // The last "ho" is half as long again as the others and ends at 1.25 s, inside the 1.35 s
    // track.
    voiceHo(t, 0.8, 0.45, 112, 86, 1.0, rng);
    return t.finish(0.8f);
}

std::vector<float> buttonClick() {
    Track t(0.08, false);
    static const Partial tick[] = {{1.0, 1.0, 0.012}, {2.3, 0.4, 0.008}};
    strike(t, 0.0, 1800, 1.0, tick, 0.0005);
    return t.finish(0.6f);
}

}  // namespace

// The library's clips and the mixer both take their rate from here, so they agree.
int gameSoundRate() { return kRate; }

// Holds functions rather than samples, so building the table is cheap. Names must stay unique,
// since AudioClip::Find returns the first match.
const std::vector<SoundRecipe>& gameSoundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"Music/Jingle", jingleMusic}, {"Win", winTune},         {"Lost", lostTune},
        {"Gift", giftChime},           {"Warning", warningBeeps}, {"Arrow", arrowCue},
        {"Swoosh", fightSwoosh},       {"SantaRide", santaRide},  {"SleighBells", sleighBellsShaken},
        {"HoHoHo", hoHoHo},            {"Click", buttonClick},
    };
    return recipes;
}
