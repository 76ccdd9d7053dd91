#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace sound {

/// One sine wave of a voice: its frequency as a multiple of the note's, its level, and how much faster it dies away.
struct Partial {
    double ratio;
    double level;
    double damping;
};

/// An instrument: a few partials that swell for `attack` seconds and then die away.
struct Voice {
    double attack;
    std::vector<Partial> partials;
};

/// A note of a score. Pitches are MIDI numbers (60 is middle C) and times are seconds.
struct Note {
    const Voice* voice;
    double pitch;
    double start;
    double length;
    double level = 1;
};

/// Mono samples that notes are mixed into. Whatever rings past the end goes on at the start, so music loops without a
/// seam; an effect is simply made long enough for its notes.
class Track {
public:
    Track(double seconds, int sampleRate);

    void play(std::span<const Note> notes);
    /// Adds fading repeats of everything played so far, as a room would.
    void addEchoes();
    /// Scales the samples so that the loudest lies at the given level, in dBFS.
    void normalize(double peakDecibels);
    /// Writes a 16-bit WAV file, making its folder first. Throws when it cannot.
    void save(const std::filesystem::path& file) const;

private:
    void mix(const Note& note, const Partial& partial);

    int rate;
    std::vector<double> samples;
};

} // namespace sound
