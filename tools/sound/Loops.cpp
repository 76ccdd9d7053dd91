/*
 * Composes the background music from small tables that give each piece a chord per bar, an
 * arpeggio rhythm and a two-bar melody rhythm. loops() walks the bars of a piece, and addBar turns
 * each into pad, mallet and bell notes. Notes may ring past the end of the loop, since the track
 * wraps them round to its start.
 */
#include "Scores.h"
#include "Voices.h"

#include <array>
#include <random>

namespace sound {
namespace {

constexpr double kMusicPeak = -15;
constexpr int kBars = 8;
constexpr int kBarsPerPhrase = 2;
constexpr double kBarSeconds = kLoopSeconds / kBars;
constexpr int kOctave = 12;

/// A bass note and the four pitches above it.
struct Chord {
    int bass;
    std::array<int, 4> tones;
};
constexpr Chord kC{48, {60, 64, 67, 74}}, kDm{50, {60, 65, 69, 74}}, kEm{52, {59, 64, 67, 74}};
constexpr Chord kF{41, {60, 65, 69, 76}}, kG{43, {59, 62, 67, 74}}, kAm{45, {60, 64, 69, 72}};

/// Rhythms have one character a step of the bar: a digit plays that tone of the chord, 'x' one of the melody's choice.
struct Piece {
    const char* name;
    std::array<Chord, kBars> chords;
    std::string_view arpeggio;
    // Each string must be as long as the arpeggio, whose steps also index it.
    std::array<std::string_view, kBarsPerPhrase> melody;
    unsigned seed;
};
constexpr Piece kPieces[] = {
    {"Menu_0", {kC, kAm, kF, kG, kC, kEm, kF, kG}, "0.1.2.3.2.1.", {"x...x.x.....", "x.....x....."}, 3},
    {"Gameplay_0", {kF, kC, kDm, kAm, kF, kC, kG, kC}, "0.2.1.3.", {"..x...x.", "x......."}, 5},
    {"Gameplay_1", {kAm, kF, kC, kG, kAm, kDm, kF, kEm}, "0..2..1..3..", {"x.....x..x..", "...x........"}, 8},
    {"Gameplay_2", {kC, kF, kAm, kG, kDm, kF, kC, kG}, "012.3...", {"....x.x.", "x...x..."}, 13},
};

void addBar(std::vector<Note>& notes, const Piece& piece, int bar, std::minstd_rand& random) {
    const Chord& chord = piece.chords[bar];
    const double start = bar * kBarSeconds;
    const auto play = [&](const Voice& voice, int pitch, double offset, double length, double level) {
        notes.push_back({&voice, static_cast<double>(pitch), start + offset * kBarSeconds, length, level});
    };
    // Held for 1.35 bars, or 6.75 seconds, so that each chord blends into the next; the last bar's
    // chord runs 1.75 seconds past the end. The fourth tone is left to the arpeggio.
    for (int pitch : {chord.bass, chord.tones[0], chord.tones[1], chord.tones[2]})
        play(kPad, pitch, 0, kBarSeconds * 1.35, pitch == chord.bass ? 0.3 : 0.12);

    const std::string_view melody = piece.melody[bar % kBarsPerPhrase];
    const std::size_t steps = piece.arpeggio.size();
    for (std::size_t step = 0; step < steps; ++step) {
        // Steps divide the 5-second bar evenly: 12 steps are about 0.42 seconds apart, 8 are
        // 0.625.
        const double offset = static_cast<double>(step) / steps;
        if (piece.arpeggio[step] != '.')
            play(kMallet, chord.tones[piece.arpeggio[step] - '0'], offset, 2.2, step == 0 ? 0.42 : 0.3);
        // Takes a plain remainder because the standard fixes the sequence of minstd_rand but not
        // the results of its distributions.
        if (melody[step] == 'x')
            play(kBell, chord.tones[random() % 3] + kOctave, offset, 3.5, 0.22);
    }
}

} // namespace

std::vector<Score> loops() {
    std::vector<Score> scores;
    for (const Piece& piece : kPieces) {
        Score& score = scores.emplace_back(Score{std::string("music/") + piece.name, kMusicPeak, {}});
        // Seeded afresh for each piece, so editing one leaves the melodies of the others alone.
        std::minstd_rand random(piece.seed);
        for (int bar = 0; bar < kBars; ++bar)
            addBar(score.notes, piece, bar, random);
    }
    return scores;
}

} // namespace sound
