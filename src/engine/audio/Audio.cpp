#include "engine/audio/Audio.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Library.h"
#include "engine/base/Log.h"
#include "engine/base/OpenFile.h"
#include "engine/base/Static.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>

namespace engine {

struct AudioClip::Data {
    std::string name;
    std::filesystem::path file;
    float seconds = 0;
    std::shared_ptr<Mix_Chunk> samples;
    bool reading = false;
};

namespace {

/// The first channels are for the sources' own clips, so that a burst of one-shots cannot silence the music.
constexpr int kSourceChannels = 8;
constexpr int kChannels = 40;
/// Longer clips are read only once they are played.
constexpr float kLongestEffect = 10;

/// The mixer is loaded when the device opens, after the first frame: it brings a score of sound libraries with it,
/// which would otherwise all be loaded before the window shows anything.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannel;
    decltype(&Mix_Playing) isPlaying;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_Volume) volume;
};

/// Why it could not be loaded, or nothing when it was.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// The system's sound library writes several lines of its own to the terminal when it finds no sound card; the one line
/// that matters is ours.
void quietenAlsa() {
    static Library library("libasound.so.2");
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setHandler)(Handler) = nullptr;
    library.find(setHandler, "snd_lib_error_set_handler");
    if (setHandler)
        setHandler(ignoreAlsaError);
}

std::optional<std::string> loadMixer(MixerLibrary& functions) {
    static Library library("libSDL2_mixer-2.0.so.0");
    if (!library)
        return "there is no " + library.name();
    library.find(functions.openAudioDevice, "Mix_OpenAudioDevice");
    library.find(functions.closeAudio, "Mix_CloseAudio");
    library.find(functions.allocateChannels, "Mix_AllocateChannels");
    library.find(functions.loadWav, "Mix_LoadWAV_RW");
    library.find(functions.freeChunk, "Mix_FreeChunk");
    library.find(functions.playChannel, "Mix_PlayChannelTimed");
    library.find(functions.isPlaying, "Mix_Playing");
    library.find(functions.haltChannel, "Mix_HaltChannel");
    library.find(functions.pause, "Mix_Pause");
    library.find(functions.resume, "Mix_Resume");
    library.find(functions.volume, "Mix_Volume");
    return library.hasAll() ? std::nullopt : std::optional(library.name() + " is not the one expected");
}

/// Filled in before the device opens; used only while it is open.
MixerLibrary mixer;
bool deviceOpen = false;
/// The device opens on a thread of its own, since finding and starting the sound system costs as much as a frame's
/// worth of drawing many times over; the main thread takes it up once that thread has ended.
std::thread opener;
std::atomic<bool> openerDone = false;
/// Set by the opener: whether the device opened, and if not, why.
bool openerSucceeded = false;
std::string openerNotice;
Static<std::array<bool, kSourceChannels>> channelTaken;
Static<std::map<std::string, std::shared_ptr<AudioClip::Data>>> clips;
Static<Signal<const std::string&>> playedSignal;

std::optional<float> wavSeconds(const std::filesystem::path& file) {
    std::array<char, 44> header{};
    if (!InputFile(file).read(header.data(), header.size()) || std::memcmp(&header[8], "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0, bytes = 0;
    std::memcpy(&bytesPerSecond, &header[28], 4);
    std::memcpy(&bytes, &header[40], 4);
    return bytesPerSecond > 0 ? std::optional(static_cast<float>(bytes) / static_cast<float>(bytesPerSecond))
                              : std::nullopt;
}

void readSamples(const std::shared_ptr<AudioClip::Data>& clip) {
    if (!deviceOpen || std::exchange(clip->reading, true))
        return;
    runJob(wholeRun(), [clip, file = clip->file](std::stop_token) -> JobResult {
        // Opened close-on-exec, on this thread while another may start a program.
        std::FILE* stream = openRegularStream(file, "rb").release();
        SDL_RWops* samplesFile = stream ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
        if (stream && !samplesFile)
            std::fclose(stream);
        return [clip, samples = std::shared_ptr<Mix_Chunk>(samplesFile ? mixer.loadWav(samplesFile, 1) : nullptr,
                                                           [](Mix_Chunk* chunk) { mixer.freeChunk(chunk); })] {
            clip->samples = samples;
        };
    });
}

void setVolume(int channel, float volume) {
    mixer.volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioClip AudioClip::load(const std::string& resource) {
    const auto [entry, added] = clips->try_emplace(resource);
    if (added) {
        const auto file = resources::locate(resource);
        if (const auto seconds = file ? wavSeconds(*file) : std::nullopt)
            entry->second = std::make_shared<Data>(Data{resource, *file, *seconds});
        else
            logError("Cannot load the sound " + resource);
    }
    AudioClip clip;
    clip.data = entry->second;
    if (clip && clip.seconds() < kLongestEffect)
        readSamples(clip.data);
    return clip;
}

std::string AudioClip::name() const {
    return data ? data->name : "";
}

float AudioClip::seconds() const {
    return data ? data->seconds : 0;
}

void AudioSource::play() {
    stop();
    if (!clip)
        return;
    current = clip;
    endsAt = clock::unscaledNow() + clip.seconds();
    readSamples(clip.data);
    if (!mute)
        audio::played().emit(clip.name());
}

void AudioSource::stop() {
    releaseChannel();
    current = {};
    pausedAt = -1;
}

void AudioSource::pause() {
    if (!playing())
        return;
    pausedAt = clock::unscaledNow();
    if (channel >= 0)
        mixer.pause(channel);
}

void AudioSource::resume() {
    if (pausedAt < 0)
        return;
    endsAt += clock::unscaledNow() - std::exchange(pausedAt, -1);
    if (channel >= 0)
        mixer.resume(channel);
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot || loudness() <= 0)
        return;
    audio::played().emit(shot.name());
    for (int free = kSourceChannels; free < kChannels && shot.data->samples; ++free) {
        if (mixer.isPlaying(free))
            continue;
        setVolume(free, loudness() * volumeScale);
        mixer.playChannel(free, shot.data->samples.get(), 0, -1);
        return;
    }
}

bool AudioSource::playing() const {
    return current && pausedAt < 0 && (loop || clock::unscaledNow() < endsAt);
}

void AudioSource::onEndOfFrame() {
    if (!deviceOpen || !current)
        return;
    if (channel >= 0) {
        setVolume(channel, loudness());
        if (!mixer.isPlaying(channel))
            stop();
        return;
    }
    readSamples(current.data);
    const auto free = std::ranges::find(*channelTaken, false);
    if (!playing() || !current.data->samples || free == channelTaken->end())
        return;
    *free = true;
    channel = static_cast<int>(free - channelTaken->begin());
    setVolume(channel, loudness());
    mixer.playChannel(channel, current.data->samples.get(), loop ? -1 : 0, -1);
}

void AudioSource::releaseChannel() {
    if (channel < 0)
        return;
    mixer.haltChannel(channel);
    (*channelTaken)[static_cast<std::size_t>(std::exchange(channel, -1))] = false;
}

namespace audio {

Signal<const std::string&>& played() {
    return *playedSignal;
}

namespace {

void openOnItsThread() {
    if (const auto missing = loadMixer(mixer)) {
        openerNotice = "The sound library cannot be used, so the game plays silently: " + *missing;
    } else {
        quietenAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            mixer.openAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
            openerNotice = std::string("No sound device, so the game plays silently (") + SDL_GetError() + ")";
            // Otherwise SDL goes on looking for new devices ten times a second for the rest of the run.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            openerSucceeded = true;
        }
    }
    openerDone.store(true, std::memory_order_release);
}

/// Joins the opener once it has ended (or at once, when waiting), and takes the device up on the main thread.
void takeUpDevice(bool wait) {
    if (!opener.joinable() || (!wait && !openerDone.load(std::memory_order_acquire)))
        return;
    opener.join();
    if (!std::exchange(openerSucceeded, false)) {
        logNotice(openerNotice);
        return;
    }
    deviceOpen = true;
    mixer.allocateChannels(kChannels);
    for (const auto& [name, clip] : *clips)
        AudioClip::load(name);
}

} // namespace

void openDevice() {
    if (deviceOpen || opener.joinable())
        return;
    openerDone = false;
    opener = std::thread(openOnItsThread);
}

void pollDevice() {
    takeUpDevice(false);
}

void closeDevice() {
    takeUpDevice(true);
    if (std::exchange(deviceOpen, false))
        mixer.closeAudio();
}

void setPaused(bool paused) {
    if (deviceOpen)
        (paused ? mixer.pause : mixer.resume)(-1);
}

} // namespace audio
} // namespace engine
