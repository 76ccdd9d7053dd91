#include "engine/audio/Audio.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Library.h"
#include "engine/base/Log.h"
#include "engine/base/OpenFile.h"
#include "engine/base/Static.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>

namespace engine {

/// A clip's samples, in the sound device's format.
struct AudioSamples {
    std::vector<Uint8> bytes;
};

struct AudioClip::Data {
    std::string name;
    std::filesystem::path file;
    float seconds = 0;
    std::shared_ptr<AudioSamples> samples;
    bool reading = false;
};

namespace {

/// The first channels are for the sources' own clips, so that a burst of one-shots cannot silence the music.
constexpr int kSourceChannels = 8;
constexpr int kChannels = 40;
/// Longer clips are read only once they are played.
constexpr float kLongestEffect = 10;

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

/// Our own mixer, on SDL's audio device: the clips are short sounds of our own in one format, so that a sound library
/// of many formats, with the score of libraries it brings into memory, would add nothing. Channels are numbered; every
/// change to them is made under the device's lock, which its callback holds while it mixes.
class Mixer {
public:
    /// Opens the device and starts it. False where there is none, with SDL's error.
    bool open() {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = [](void* mixer, Uint8* stream, int bytes) { static_cast<Mixer*>(mixer)->mix(stream, bytes); };
        wanted.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec, 0);
        if (device == 0)
            return false;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void close() {
        SDL_CloseAudioDevice(std::exchange(device, 0));
        channels = {};
    }

    /// The samples of a WAV file, converted to the device's format; null for a file that is not one. On any thread
    /// while the device is open.
    AudioSamples* load(SDL_RWops* file) const {
        SDL_AudioSpec given{};
        Uint8* read = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(file, 1, &given, &read, &length))
            return nullptr;
        SDL_AudioCVT conversion{};
        const int needed = SDL_BuildAudioCVT(&conversion, given.format, given.channels, given.freq, spec.format,
                                             spec.channels, spec.freq);
        auto samples = std::make_unique<AudioSamples>();
        if (needed >= 0) {
            samples->bytes.resize(std::size_t{length} * static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
            std::memcpy(samples->bytes.data(), read, length);
            conversion.buf = samples->bytes.data();
            conversion.len = static_cast<int>(length);
            if (needed == 0)
                conversion.len_cvt = conversion.len;
            else if (SDL_ConvertAudio(&conversion) != 0)
                conversion.len_cvt = 0;
            // Whole frames of samples only.
            const int frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
            samples->bytes.resize(static_cast<std::size_t>(conversion.len_cvt / frame * frame));
        }
        SDL_FreeWAV(read);
        return needed >= 0 && !samples->bytes.empty() ? samples.release() : nullptr;
    }

    /// Stops it wherever it plays, and frees it.
    void free(AudioSamples* samples) {
        if (device != 0) {
            const Locked locked(device);
            for (Channel& channel : channels)
                if (channel.samples == samples)
                    channel = {};
        }
        delete samples;
    }

    /// Plays the samples on the channel from their start, once or over and over, taking the channel from what played
    /// there.
    void play(int channel, const AudioSamples* samples, bool loop) {
        const Locked locked(device);
        Channel& playing = channels.at(static_cast<std::size_t>(channel));
        playing.samples = samples;
        playing.at = 0;
        playing.loop = loop;
        playing.paused = false;
    }

    /// Whether the channel has samples left to play, paused or not.
    bool isPlaying(int channel) const {
        const Locked locked(device);
        return channels.at(static_cast<std::size_t>(channel)).samples != nullptr;
    }

    void halt(int channel) {
        const Locked locked(device);
        channels.at(static_cast<std::size_t>(channel)) = {};
    }

    /// Pauses or resumes the channel, or every channel for -1.
    void setPaused(int channel, bool paused) {
        const Locked locked(device);
        for (std::size_t at = 0; at < channels.size(); ++at)
            if (channel < 0 || at == static_cast<std::size_t>(channel))
                channels[at].paused = paused;
    }

    /// From silent to SDL_MIX_MAXVOLUME.
    void setVolume(int channel, int volume) {
        const Locked locked(device);
        channels.at(static_cast<std::size_t>(channel)).volume = volume;
    }

private:
    struct Channel {
        const AudioSamples* samples = nullptr;
        /// The byte of the samples played next.
        std::size_t at = 0;
        bool loop = false;
        bool paused = false;
        int volume = SDL_MIX_MAXVOLUME;
    };
    struct Locked {
        explicit Locked(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
        ~Locked() { SDL_UnlockAudioDevice(device); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        SDL_AudioDeviceID device;
    };

    /// On the device's thread, under its lock: adds every playing channel's next samples to the silence.
    void mix(Uint8* stream, int bytes) {
        std::memset(stream, spec.silence, static_cast<std::size_t>(bytes));
        for (Channel& channel : channels) {
            for (int done = 0; channel.samples && !channel.paused && done < bytes;) {
                const std::size_t left = channel.samples->bytes.size() - channel.at;
                const int now = static_cast<int>(std::min(left, static_cast<std::size_t>(bytes - done)));
                SDL_MixAudioFormat(stream + done, channel.samples->bytes.data() + channel.at, spec.format,
                                   static_cast<Uint32>(now), channel.volume);
                done += now;
                channel.at += static_cast<std::size_t>(now);
                if (channel.at >= channel.samples->bytes.size()) {
                    channel.at = 0;
                    if (!channel.loop)
                        channel.samples = nullptr;
                }
            }
        }
    }

    SDL_AudioDeviceID device = 0;
    /// As the device opened.
    SDL_AudioSpec spec{};
    std::array<Channel, kChannels> channels{};
};

/// Used only while the device is open.
Mixer mixer;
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
        return [clip, samples = std::shared_ptr<AudioSamples>(samplesFile ? mixer.load(samplesFile) : nullptr,
                                                              [](AudioSamples* samples) { mixer.free(samples); })] {
            clip->samples = samples;
        };
    });
}

void setVolume(int channel, float volume) {
    mixer.setVolume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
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
        mixer.setPaused(channel, true);
}

void AudioSource::resume() {
    if (pausedAt < 0)
        return;
    endsAt += clock::unscaledNow() - std::exchange(pausedAt, -1);
    if (channel >= 0)
        mixer.setPaused(channel, false);
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot || loudness() <= 0)
        return;
    audio::played().emit(shot.name());
    for (int free = kSourceChannels; free < kChannels && shot.data->samples; ++free) {
        if (mixer.isPlaying(free))
            continue;
        setVolume(free, loudness() * volumeScale);
        mixer.play(free, shot.data->samples.get(), false);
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
    mixer.play(channel, current.data->samples.get(), loop);
}

void AudioSource::releaseChannel() {
    if (channel < 0)
        return;
    mixer.halt(channel);
    (*channelTaken)[static_cast<std::size_t>(std::exchange(channel, -1))] = false;
}

namespace audio {

Signal<const std::string&>& played() {
    return *playedSignal;
}

namespace {

void openOnItsThread() {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !mixer.open()) {
        openerNotice = std::string("No sound device, so the game plays silently (") + SDL_GetError() + ")";
        // Otherwise SDL goes on looking for new devices ten times a second for the rest of the run.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        openerSucceeded = true;
    }
    // What SDL keeps for this thread (its error text among it) is freed only by SDL's own threads as they end.
    SDL_TLSCleanup();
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
        mixer.close();
}

void setPaused(bool paused) {
    if (deviceOpen)
        mixer.setPaused(-1, paused);
}

} // namespace audio
} // namespace engine
