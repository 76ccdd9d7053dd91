/*
 * Turns notes into samples and samples into a WAV file. play() mixes every partial of every note
 * into one buffer as a decaying sine, and addEchoes() thickens what is there. Levels may grow
 * freely meanwhile, because normalize() scales the buffer afterwards; it has to come last before
 * save(), which expects samples between -1 and 1. Positions wrap at the end of the buffer for
 * notes and echoes alike.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sound {
namespace {

constexpr double kDecayPerNote = 5;
constexpr double kReleaseShare = 0.25;
constexpr int kBytesPerSample = 2;

struct Echo {
    double delay;
    double level;
};
constexpr Echo kEchoes[] = {{0.113, 0.16}, {0.271, 0.2}, {0.433, 0.14}, {0.701, 0.09}, {1.087, 0.05}};

double frequencyOf(double pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

// Eases from 0 to 1 with flat ends, so fades have no corners. Expects x not to be negative.
double smoothStep(double x) {
    return x >= 1 ? 1 : x * x * (3 - 2 * x);
}

// Keeps the lowest bytes, lowest first: 44100 in four bytes is 44 AC 00 00 in hex. A negative
// sample converted to size_t keeps its two's complement bytes, so -2 in two bytes is FE FF.
std::string littleEndian(std::size_t value, int bytes) {
    std::string text;
    for (int index = 0; index < bytes; ++index)
        text += static_cast<char>(value >> 8 * index);
    return text;
}

std::string chunk(const std::string& name, const std::string& body) {
    return name + littleEndian(body.size(), 4) + body;
}

} // namespace

Track::Track(double seconds, int sampleRate) : rate(sampleRate), samples(std::lround(seconds * sampleRate)) {}

void Track::play(std::span<const Note> notes) {
    for (const Note& note : notes)
        for (const Partial& partial : note.voice->partials)
            mix(note, partial);
}

void Track::mix(const Note& note, const Partial& partial) {
    const double frequency = frequencyOf(note.pitch) * partial.ratio;
    // A partial at or above half the sample rate would fold back as a wrong, lower pitch.
    if (frequency >= rate / 2.0)
        return;
    const auto count = static_cast<std::size_t>(note.length * rate);
    const auto first = static_cast<std::size_t>(note.start * rate);
    // A shrinking rotation gives the wave and its decay with one multiplication a sample.
    const auto turn =
        std::polar(std::exp(-kDecayPerNote * partial.damping / count), 2 * std::numbers::pi * frequency / rate);
    // Starting on the real axis makes the imaginary part, used below, begin at zero. After count
    // turns the wave has shrunk to exp(-5 * damping), about 0.7% for a damping of 1, however long
    // the note is.
    std::complex<double> wave = note.level * partial.level;
    for (std::size_t index = 0; index < count; ++index, wave *= turn) {
        const double attack = smoothStep(index / (note.voice->attack * rate));
        // Stays 1 until the last quarter of the note, then fades towards 0, passing 0.5 halfway
        // through that quarter.
        const double release = smoothStep((count - index) / (kReleaseShare * count));
        samples[(first + index) % samples.size()] += wave.imag() * attack * release;
    }
}

void Track::addEchoes() {
    // Echoes read this copy, so they do not echo each other.
    const std::vector<double> dry = samples;
    for (const Echo& echo : kEchoes) {
        const auto delay = static_cast<std::size_t>(echo.delay * rate);
        for (std::size_t index = 0; index < dry.size(); ++index)
            samples[(index + delay) % dry.size()] += dry[index] * echo.level;
    }
}

void Track::normalize(double peakDecibels) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    // The peak may lie on either side of zero, hence both ends. At -15 dBFS a peak of 2 gives a
    // gain of about 0.089.
    const double gain = std::pow(10, peakDecibels / 20) / std::max(-lowest, highest);
    for (double& sample : samples)
        sample *= gain;
}

void Track::save(const std::filesystem::path& file) const {
    constexpr int kPcm = 1, kChannels = 1;
    const std::string format = littleEndian(kPcm, 2) + littleEndian(kChannels, 2) + littleEndian(rate, 4) +
                               littleEndian(rate * kBytesPerSample, 4) + littleEndian(kBytesPerSample, 2) +
                               littleEndian(8 * kBytesPerSample, 2);
    std::string data;
    for (double sample : samples)
        data += littleEndian(std::lround(sample * INT16_MAX), kBytesPerSample);

    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // The flush comes before the test so that an error in writing out buffered data is noticed
    // too.
    out << chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data)) << std::flush;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace sound
