/*
 * Checks the generated WAV files as raw samples. Wave loads one file and offers two measures, its
 * peak level and how sharply it bends at a sample. The first test walks the folder and holds
 * looping music to a smooth seam and other sounds to silent ends. The second counts cycles to tell
 * that eight notes rise in pitch.
 */
#include "content/Shipped.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const std::filesystem::path kFolder = shipped::root() / "generated/audio";

/// A 16-bit mono WAV file with the plain 44-byte header.
struct Wave {
    explicit Wave(const std::filesystem::path& path) {
        constexpr std::size_t kHeader = 44, kRateAt = 24;
        std::ifstream file(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        // The size test comes first, so substr(36, 4) never starts beyond the end of a short file.
        if (bytes.size() <= kHeader || !bytes.starts_with("RIFF") || bytes.substr(36, 4) != "data")
            throw std::runtime_error("not a sound: " + path.string());
        std::memcpy(&rate, &bytes[kRateAt], sizeof rate);
        samples.resize((bytes.size() - kHeader) / sizeof(std::int16_t));
        std::memcpy(samples.data(), &bytes[kHeader], samples.size() * sizeof(std::int16_t));
    }

    double peakDecibels() const {
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // Negating as int keeps -32768 from overflowing. A peak of 16384 gives about -6 dB;
        // silence gives minus infinity, which fails the lower limit.
        return 20 * std::log10(std::max<int>(-lowest, highest) / 32768.0);
    }

    /// How sharply the wave bends at a sample, read as a loop. A click is a bend far sharper than the music's own.
    int bend(std::size_t index) const {
        // Adding size before taking 1 keeps index 0 from wrapping below zero. Samples 10, 20, 30
        // bend by 0; 0, 100, 0 bend by 200.
        const std::size_t size = samples.size();
        return std::abs(samples[(index + size - 1) % size] - 2 * samples[index] + samples[(index + 1) % size]);
    }

    std::int32_t rate = 0;
    std::vector<std::int16_t> samples;
};

TEST(Sounds, AreAudibleUnclippedAndFreeOfClicksAtTheirEnds) {
    int effects = 0, loops = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(kFolder)) {
        if (file.is_directory())
            continue;
        SCOPED_TRACE(file.path());
        const Wave wave(file);
        EXPECT_LT(wave.peakDecibels(), -3);
        EXPECT_GT(wave.peakDecibels(), -20);
        if (file.path().parent_path().filename() == "music") {
            ++loops;
            EXPECT_GE(std::ssize(wave.samples), 30 * wave.rate);
            int sharpest = 0;
            for (std::size_t index = 1; index + 1 < wave.samples.size(); ++index)
                sharpest = std::max(sharpest, wave.bend(index));
            EXPECT_LE(std::max(wave.bend(0), wave.bend(wave.samples.size() - 1)), sharpest / 2);
        } else {
            ++effects;
            EXPECT_EQ(wave.samples.front(), 0);
            EXPECT_EQ(wave.samples.back(), 0);
        }
    }
    EXPECT_GT(effects, 0);
    EXPECT_GT(loops, 0);
}

TEST(Sounds, EightLetterNotesRise) {
    int previous = 0;
    for (int index = 0; index < 8; ++index) {
        const Wave wave(kFolder / "game" / ("LetterSelect_" + std::to_string(index) + ".wav"));
        int cycles = 0;
        // Counts upward zero crossings from 0.1 to 0.3 seconds, so 440 Hz gives about 88.
        for (int at = wave.rate / 10; at < wave.rate * 3 / 10; ++at)
            cycles += wave.samples.at(at - 1) < 0 && wave.samples.at(at) >= 0;
        EXPECT_GT(cycles, previous) << index;
        previous = cycles;
    }
}

} // namespace
