/*
 * Loads the shared clips on first use and plays them through one sound controller and one music
 * controller. The free functions at the end are the entry points for other code, and they do
 * nothing while there is no controller. Sounds are looked up by enum value or id and sent to one
 * of two sources; music goes through a single routine that swaps clips on one source. Both
 * settings are read from the preferences when needed and not cached here.
 */
#include "ui/audio/WGAudioController.h"

#include "core/app/App.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "ui/audio/MusicFades.h"

#include <fmt/format.h>

using namespace engine;
using GeneralClip = WGAudioDefinition::GeneralClip;

namespace {

constexpr float kMusicFadeSeconds = 1;

std::vector<AudioClip> loadNamed(const std::string& folder, std::initializer_list<const char*> names) {
    std::vector<AudioClip> clips;
    for (const char* name : names)
        clips.push_back(AudioClip::load(folder + name));
    return clips;
}

/// The resources "<stem>_0", "<stem>_1" and so on.
std::vector<AudioClip> loadNumbered(const std::string& stem) {
    std::vector<AudioClip> clips;
    // The count so far is also the next number to look for, so numbering must have no gaps: with
    // _0, _1 and _3 present, two clips are loaded.
    while (resources::exists(fmt::format("{}_{}", stem, clips.size())))
        clips.push_back(AudioClip::load(fmt::format("{}_{}", stem, clips.size())));
    return clips;
}

/// All games share one set of sounds.
std::optional<WGAudioDefinition> loadDefinition() {
    // This one clip stands for the whole set: without it nothing is loaded, even if other sounds
    // exist.
    if (!resources::exists("audio/button/Default"))
        return {};
    WGAudioDefinition definition;
    // PlayGeneralSound uses the enum value as an index into this list, so the names must stay in
    // the order of GeneralClip. The button list below depends on ButtonClip in the same way.
    definition.generalClips =
        loadNamed("audio/general/", {"LevelComplete", "ChapterComplete", "CoinDeposit", "CoinCollect", "WordFound",
                                     "WordIncorrect", "WordExist", "ExtraWordFound", "ExtraWordExist", "UseHint",
                                     "ShuffleWords", "SelectLevel", "ShowChapters"});
    definition.buttonClips = loadNamed("audio/button/", {"Default", "Back", "Forward"});
    definition.menuMusic = loadNumbered("audio/music/Menu");
    definition.gameplayMusic = loadNumbered("audio/music/Gameplay");
    // Looking only at names that end in "_0" yields one set per id: Spin_0 and Spin_1 become a
    // single set "Spin" with two clips.
    for (const std::string& name : resources::list("audio/game"))
        if (name.ends_with("_0")) {
            const std::string id = name.substr(0, name.size() - 2);
            definition.gameSpecificClips.push_back({id, loadNumbered("audio/game/" + id)});
        }
    return definition;
}

// Falls back to an empty definition, so callers need no null test; their lookups then end in
// clipAt's logged error or in findClipSet's.
const WGAudioDefinition& clips() {
    static const WGAudioDefinition none;
    WGAudioController* audio = WGAudioController::Instance();
    const WGAudioDefinition* definition = audio ? audio->GetDefinition() : nullptr;
    return definition ? *definition : none;
}

const ClipObjects* findClipSet(const std::string& id) {
    for (const ClipObjects& set : clips().gameSpecificClips)
        if (equalsIgnoreCase(set.id, id))
            return &set;
    logError("PlayGameSpecificSound for Sound ID: " + id +
             " not found! Please ensure you that you are using the right Sound ID!");
    return nullptr;
}

WGSoundController* soundPlayer() {
    const WGAudioController* audio = WGAudioController::Instance();
    return audio ? audio->sound.get() : nullptr;
}

} // namespace

AudioClip clipAt(const std::vector<AudioClip>& clips, int index, std::string_view listName) {
    // The signed size lets a negative index fail the test instead of turning into a huge unsigned
    // number.
    if (index >= 0 && index < std::ssize(clips))
        return clips[index];
    logError(fmt::format("There is no clip {} among the {} of {}", index, clips.size(), listName));
    return {};
}

Routine fadeMusicOut(Ref<AudioSource> source) {
    // Volume falls by one per second, so a fade that starts at 0.5 takes half a second. A silent
    // or stopped source skips the loop without waiting a frame. The volume is not restored, so
    // whoever plays next must set it, as changeMusic does.
    while (source->playing() && source->volume > 0) {
        source->volume = std::max(0.0f, source->volume - clock::delta() / kMusicFadeSeconds);
        co_await nextFrame();
    }
    source->stop();
}

Routine fadeMusicIn(Ref<AudioSource> source) {
    source->volume = 0;
    while (source->volume < 1) {
        co_await nextFrame();
        source->volume = std::min(1.0f, source->volume + clock::delta() / kMusicFadeSeconds);
    }
}

Routine changeMusic(Ref<AudioSource> source, AudioClip clip, bool fade) {
    if (fade)
        co_await fadeMusicOut(source);
    // Needed for a cut, where no fade has stopped the old clip.
    source->stop();
    source->clip = clip;
    source->volume = fade ? 0 : 1;
    // While music is off the clip is still put in place and the fade still brings the volume up;
    // only the playing is left out.
    if (securePrefs().getBool(WGMusicController::kEnabledKey, true))
        source->play();
    if (fade)
        co_await fadeMusicIn(source);
}

void WGSoundController::onCreate() {
    const auto sources = node().getAllInChildren<AudioSource>();
    // The first source found takes one-shots and the second the priority sounds. With a single
    // source, prioritySource stays null and Play falls back to one-shots.
    oneShotSource = sources.empty() ? &node().add<AudioSource>() : sources[0];
    prioritySource = sources.size() > 1 ? sources[1] : nullptr;
    UpdateSetting();
}

void WGSoundController::PlayGeneralSound(GeneralClip type, bool oneshot) {
    const AudioClip clip = clipAt(clips().generalClips, static_cast<int>(type), "the general sounds");
    oneshot ? PlayOneShot(clip) : Play(clip);
}

void WGSoundController::PlayButtonSound(WGAudioDefinition::ButtonClip type) {
    PlayOneShot(clipAt(clips().buttonClips, static_cast<int>(type), "the button sounds"));
}

void WGSoundController::PlayGameSpecificSound(const std::string& id, int clipIndex) {
    if (const ClipObjects* set = findClipSet(id))
        PlayOneShot(clipAt(set->clips, clipIndex, id));
}

void WGSoundController::PlayGameSpecificSound(const std::string& id, bool randomIndex) {
    // Both branches yield an int, so this calls the overload above and not itself. A set from
    // loadDefinition holds at least its "_0" clip, so the random range is not empty.
    if (const ClipObjects* set = findClipSet(id))
        PlayGameSpecificSound(id, randomIndex ? engine::random().below(static_cast<int>(set->clips.size())) : 0);
}

void WGSoundController::PlayOneShot(const AudioClip& clip) {
    // An empty clip, which clipAt returns after logging, ends here without effect.
    if (clip && oneShotSource)
        oneShotSource->playOneShot(clip);
}

void WGSoundController::Play(const AudioClip& clip) {
    if (!clip || !prioritySource)
        return PlayOneShot(clip);
    // Unlike a one-shot, a priority sound cuts off the one before it.
    prioritySource->stop();
    prioritySource->clip = clip;
    prioritySource->play();
}

bool WGSoundController::IsEnabled() const {
    return securePrefs().getBool(kEnabledKey, true);
}

void WGSoundController::SetEnabled(bool enabled) {
    securePrefs().setBool(kEnabledKey, enabled);
    UpdateSetting();
}

void WGSoundController::UpdateSetting() {
    // Muting does not stop anything: a sound begun while muted becomes audible if the setting is
    // switched on before it ends.
    for (AudioSource* source : {oneShotSource.get(), prioritySource.get()})
        if (source)
            source->mute = IsMuted();
}

bool WGSoundController::IsSoundPlaying() const {
    return oneShotSource && oneShotSource->playing();
}

bool WGSoundController::IsSoundPlaying(GeneralClip type) const {
    // Knows only the priority source, so a general sound played as a one-shot is not reported.
    return prioritySource && prioritySource->playing() &&
           prioritySource->clip == clipAt(clips().generalClips, static_cast<int>(type), "the general sounds");
}

AudioSource* WGMusicController::source() const {
    return node().get<AudioSource>();
}

void WGMusicController::Play(Type type, int trackIndex) {
    if (type == Type::None || !source())
        return;
    // The playing test lets the same track start again after it was stopped.
    if (type == currentType && trackIndex == currentTrack && source()->playing())
        return;
    const bool menu = type == Type::Menu;
    const char* name = menu ? "Menu" : "Gameplay";
    const AudioClip clip = clipAt(menu ? clips().menuMusic : clips().gameplayMusic, trackIndex, name);
    // Leaves before any state changes, so a bad index lets the current track go on.
    if (!clip)
        return;
    logInfo(fmt::format("Playing new music ({}) <COLOR=#DDFF99>{}</COLOR>", name, clip.name()));
    currentType = type;
    currentTrack = trackIndex;
    // Stops a change still under way, since two routines on one source would both write its clip
    // and volume.
    change.stop();
    change = start(changeMusic(source(), clip, clips().fadeBetweenTracks));
}

bool WGMusicController::IsEnabled() const {
    return securePrefs().getBool(kEnabledKey, true);
}

void WGMusicController::SetEnabled(bool enabled, bool updateMusic) {
    securePrefs().setBool(kEnabledKey, enabled);
    if (updateMusic)
        UpdateSetting();
}

void WGMusicController::UpdateSetting() {
    // Play would ignore a track that is already current and playing, so the type is cleared first;
    // Play stores it again when it finds the clip. Switching off keeps type and track, ready for
    // the next switch on.
    if (IsEnabled())
        Play(std::exchange(currentType, Type::None), currentTrack);
    else if (source())
        source()->stop();
}

void WGAudioController::build() {
    Node& effects = node().addChild("Sound");
    // Both sources are added before the controller, because its onCreate collects them.
    effects.add<AudioSource>();
    effects.add<AudioSource>();
    sound = effects.add<WGSoundController>();
    Node& tracks = node().addChild("Music");
    tracks.add<AudioSource>().loop = true;
    music = tracks.add<WGMusicController>();
}

const WGAudioDefinition* WGAudioController::GetDefinition() {
    // A successful load is kept for good, while a failed one is tried and logged again at the next
    // call.
    if (!definition)
        definition = loadDefinition();
    if (!definition)
        logError("Audio Definition not found! Please ensure you have included " + WordGames::ToString(App::Game()) +
                 "_AudioDefinition in 'Assets/WordGame/Games/");
    return definition ? &*definition : nullptr;
}

void playSound(GeneralClip clip, bool oneshot) {
    if (WGSoundController* player = soundPlayer())
        player->PlayGeneralSound(clip, oneshot);
}

void playSound(const std::string& id, int clipIndex) {
    if (WGSoundController* player = soundPlayer())
        player->PlayGameSpecificSound(id, clipIndex);
}

void playClick(WGAudioDefinition::ButtonClip clip) {
    if (WGSoundController* player = soundPlayer())
        player->PlayButtonSound(clip);
}

void playMusic(WGMusicController::Type type, int trackIndex) {
    if (const WGAudioController* audio = WGAudioController::Instance())
        audio->music->Play(type, trackIndex);
}
