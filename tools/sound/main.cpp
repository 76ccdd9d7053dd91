// Synthesises every sound effect and music loop into the given folder. The build runs it.

#include "Scores.h"

#include <algorithm>
#include <iostream>

namespace sound {
namespace {

constexpr int kEffectRate = 44100;
// Half the rate halves the size of the long loops, but limits partials to below 11025 Hz.
constexpr int kMusicRate = 22050;
constexpr double kClosingSilence = 0.01;

// Sizes the track by the note that ends last, which need not be the last in the list. The closing
// silence keeps the ends of notes from wrapping onto the start: notes ending at 1.88 give a track
// of 1.89 seconds.
Track renderEffect(const Score& score) {
    double end = 0;
    for (const Note& note : score.notes)
        end = std::max(end, note.start + note.length);
    Track track(end + kClosingSilence, kEffectRate);
    track.play(score.notes);
    return track;
}

Track renderLoop(const Score& score) {
    Track track(kLoopSeconds, kMusicRate);
    track.play(score.notes);
    // Must follow play(), since it repeats only what is already mixed.
    track.addEchoes();
    return track;
}

void write(const std::vector<Score>& scores, Track (*render)(const Score&), const std::filesystem::path& folder) {
    for (const Score& score : scores) {
        Track track = render(score);
        // Follows the rendering so that the peak includes overlapping notes and echoes.
        track.normalize(score.peakDecibels);
        track.save(folder / (score.name + ".wav"));
    }
}

} // namespace
} // namespace sound

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synthesize <folder>\n";
        return 2;
    }
    // Files written before a failure stay in place.
    try {
        sound::write(sound::effects(), sound::renderEffect, argv[1]);
        sound::write(sound::loops(), sound::renderLoop, argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "synthesize: " << error.what() << '\n';
        return 1;
    }
}
