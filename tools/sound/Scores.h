#pragma once

#include "Track.h"

#include <string>

namespace sound {

/// The notes of one sound file. Everything is in C major, so any effect agrees with any music under it.
struct Score {
    std::string name;
    double peakDecibels;
    std::vector<Note> notes;
};

inline constexpr double kLoopSeconds = 40;

std::vector<Score> effects();
/// Pieces that last `kLoopSeconds` each.
std::vector<Score> loops();

} // namespace sound
