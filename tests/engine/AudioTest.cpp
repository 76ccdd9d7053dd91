#include "engine/audio/Audio.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

using namespace engine;

namespace {

/// A mono clip of 16-bit samples, all of one level, at the rate given.
void writeWav(const std::filesystem::path& file, int rate, int samples, std::int16_t level) {
    const auto put = [](std::string& bytes, std::uint32_t value, int size) {
        for (int at = 0; at < size; ++at)
            bytes.push_back(static_cast<char>(value >> (8 * at)));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::string bytes = "RIFF";
    put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    put(bytes, 1, 2);
    put(bytes, 1, 2);
    put(bytes, static_cast<std::uint32_t>(rate), 4);
    put(bytes, static_cast<std::uint32_t>(rate) * 2, 4);
    put(bytes, 2, 2);
    put(bytes, 16, 2);
    bytes += "data";
    put(bytes, dataBytes, 4);
    for (int at = 0; at < samples; ++at)
        put(bytes, static_cast<std::uint16_t>(level), 2);
    std::ofstream(file, std::ios::binary) << bytes;
}

/// The device's output so far, as samples.
std::vector<std::int16_t> played(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

/// The longest run of samples at that level, give or take the tolerance.
std::size_t longestRun(const std::vector<std::int16_t>& samples, std::int16_t level, int tolerance = 0) {
    std::size_t longest = 0;
    for (std::size_t at = 0, run = 0; at < samples.size(); ++at) {
        run = std::abs(samples[at] - level) <= tolerance ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

struct AudioTest : EngineTest {
    ScratchFolder sounds;
    std::filesystem::path output = sounds.path / "output.raw";

    AudioTest() {
        // SDL's device that writes what it plays to a file, as fast as it can.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        resources::mount({sounds.path});
    }
    ~AudioTest() override {
        audio::closeDevice();
        unsetenv("SDL_AUDIODRIVER");
    }

    void openDevice() {
        audio::openDevice();
        for (int tries = 0; tries < 500 && played(output).empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            audio::pollDevice();
        }
        audio::pollDevice();
        ASSERT_FALSE(played(output).empty()) << "the disk device did not open";
    }

    /// Lets the device play on for that long, frames going on.
    void playFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            drive->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(AudioTest, AClipPlaysConvertedToTheDevicesRateAtItsVolume) {
    // Half a second at half the device's rate, which the device plays as twice as many samples.
    writeWav(sounds.path / "level.wav", 22050, 11025, 8000);
    openDevice();
    AudioSource& source = canvas().addChild("Sound").add<AudioSource>();
    source.clip = AudioClip::load("level");
    source.volume = 0.5;
    drive->frames(2);
    source.play();
    playFor(1);
    // At half volume the level is halved, give or take what the conversion's filter rounds, which may also round off
    // the clip's first and last samples.
    const auto samples = played(output);
    EXPECT_GT(longestRun(samples, 4000, 40), 21000U);
    EXPECT_LE(longestRun(samples, 4000, 40), 22100U);
}

TEST_F(AudioTest, ALoopedClipComesAgainWithNoGapUntilStopped) {
    writeWav(sounds.path / "loop.wav", 44100, 4410, 5000);
    openDevice();
    AudioSource& source = canvas().addChild("Sound").add<AudioSource>();
    source.clip = AudioClip::load("loop");
    source.loop = true;
    drive->frames(2);
    source.play();
    playFor(0.5);
    EXPECT_GT(longestRun(played(output), 5000), 3U * 4410);
    source.stop();
    drive->frames(1);
    const std::size_t stoppedAt = played(output).size();
    playFor(0.3);
    const auto after = played(output);
    ASSERT_GT(after.size(), stoppedAt + 4096);
    // What the device plays once the stop has reached it is silence.
    const std::vector<std::int16_t> tail(after.end() - 2048, after.end());
    EXPECT_EQ(longestRun(tail, 0), tail.size());
}

TEST_F(AudioTest, OneShotsOverEachOtherAddUpAndEndOnTheirOwn) {
    writeWav(sounds.path / "shot.wav", 44100, 22050, 3000);
    openDevice();
    AudioSource& source = canvas().addChild("Sound").add<AudioSource>();
    const AudioClip shot = AudioClip::load("shot");
    drive->frames(2);
    source.playOneShot(shot);
    source.playOneShot(shot);
    playFor(1.2);
    const auto samples = played(output);
    // Two at once are twice as loud, and each is heard for its half second.
    EXPECT_GT(longestRun(samples, 6000), 20000U);
    EXPECT_LE(longestRun(samples, 6000), 22050U);
    EXPECT_EQ(longestRun(samples, 3000), 0U);
    const std::vector<std::int16_t> tail(samples.end() - 2048, samples.end());
    EXPECT_EQ(longestRun(tail, 0), tail.size());
}

} // namespace
