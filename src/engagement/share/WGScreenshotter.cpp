/*
 * Saves the screen as a dated picture and, when asked, opens the share sheet with a line about the
 * game and a link to the current level. The Take methods only queue the work; the private capture
 * does it, records the path in tex and then calls OnScreenshotTaken. The text and link are put
 * together afresh from the configuration, the game's behavior and the level at the moment of
 * sharing. ShareDefault takes the same route to the sheet with a fixed picture, leaving tex and
 * the callback alone.
 */
#include "engagement/share/WGScreenshotter.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "core/config/GameNames.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engagement/social/FacebookPlugin.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/host/ScreenCapture.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/levels/Utils.h"
#include "services/native/ActionPlugins.h"
#include "services/net/JsonApiRequester.h"
#include "services/tracking/TrackingComponent.h"
#include "ui/look/Look.h"
#include "ui/look/Screens.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

namespace {

std::string removeAll(std::string text, char unwanted) {
    std::erase(text, unwanted);
    return text;
}

// Counts UTF-8 characters, not bytes, by leaving out the continuation bytes, whose top two bits
// are 10. An "é" takes two bytes and counts as one.
std::size_t letters(const std::string& word) {
    return static_cast<std::size_t>(
        std::ranges::count_if(word, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// The picture's name from the device's own time, to the second.
std::string pictureName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The finished name has 21 characters and a closing zero, so 32 leaves room. Two captures
    // within the same second get the same name.
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &local);
    return name;
}

} // namespace

std::string WGScreenshotter::shareText() {
    const AppConfigs* configs = App::Configuration();
    // The spaces go so that the name holds together as one hashtag: "Two Words" becomes
    // "#TwoWords". Without a configuration only "#" is left.
    const std::string game = configs ? configs->appConfig.gameName : "";
    return Localization::Format(Localization::Localize("share_found_game", "I found a new word game! {0}"),
                                {"#" + removeAll(game, ' ')});
}

std::string WGScreenshotter::urlShare() {
    const AppConfigs* configs = App::Configuration();
    const std::string host = FacebookPlugin::hostForEnvironment(configs ? configs->gameConfig.recommenderUrl : "",
                                                                ApplicationConfig::IsProduction());
    GameBehavior* behavior = App::getBehavior();
    const std::string prefix = behavior ? behavior->GetUrlSharePrefix() : "Game Url Not Set";
    // The prefix is a format string known only at run time, with a placeholder where the host
    // goes. Text without one, such as the fallback, comes back unchanged; broken braces make fmt
    // throw.
    return fmt::format(fmt::runtime(prefix), host);
}

// With answers "CAT|TO*|HOUSE" and only CAT found, the marks are removed, the words are ordered
// TO, CAT, HOUSE, and the result is "00_CAT_00000". The link thus gives away the length of an open
// answer but not its letters.
std::string WGScreenshotter::levelWords(const std::string& answers, const std::vector<std::string>& found) {
    std::vector<std::string> words;
    for (const std::string& answer : engine::split(answers, '|'))
        if (std::string word = removeAll(answer, '*'); !word.empty())
            words.push_back(std::move(word));
    // The sort comes before the cut, so the longest answers are the ones dropped. Being stable, it
    // keeps answers of equal size in the level's own order.
    std::ranges::stable_sort(words, {}, &std::string::size);
    if (words.size() > 8)
        words.resize(8);
    // Found words are compared exactly, so they must be spelled as in the answers, without the
    // "*".
    for (std::string& word : words)
        if (std::ranges::find(found, word) == found.end())
            word = std::string(letters(word), '0');
    return engine::join(words, "_");
}

std::string WGScreenshotter::CurrentLevelLink() {
    std::string link = urlShare();
    if (*WordGames::currentGame == WordGames::GameNames::Quillrush) {
        const GameLevel level = Tindrel::Utils::GetGameLevelForPlayerLevel();
        std::vector<std::string> found;
        // Without a board on screen the list stays empty and the link shows every answer as zeros.
        if (const WordRegion* region = WordRegion::instance())
            found = region->GetCompletedWords();
        // Nothing is put between the address and "chars=", so the prefix has to end with its own
        // separator.
        link += fmt::format("{0}={1}&{2}={3}&{4}={5}", "chars", removeAll(level.word, '|'), "level", level.levelName,
                            "words", levelWords(level.answers, found));
    }
    return engine::escapeUrl(link);
}

bool WGScreenshotter::capture(bool share) {
    const std::filesystem::path file = engine::dataFolder() / pictureName();
    // A failed capture leaves tex at the previous picture, opens no sheet and does not call
    // OnScreenshotTaken.
    if (!engine::captureScreen(file))
        return false;
    tex = file;
    if (share) {
        // Set before the sheet opens, so that a pause of the application during sharing finds the
        // intent in place.
        TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Share);
        const std::string text = shareText();
        quorvane::plugins::SharePlugin::Share(text, CurrentLevelLink(), text, "", file.string());
    }
    if (OnScreenshotTaken)
        OnScreenshotTaken();
    return true;
}

void WGScreenshotter::TakeScreenshot(bool /*postToFacebook*/) {
    // The frame is drawn whole before it is read.
    engine::callLater(this, 0, [this] { capture(true); });
}

void WGScreenshotter::TakeQuickScreenShot() {
    engine::callLater(this, 0, [this] { capture(false); });
}

void WGScreenshotter::DoTakeScreenshot(bool share, bool postToFacebook) {
    if (share)
        TakeScreenshot(postToFacebook);
    else
        TakeQuickScreenShot();
}

void WGScreenshotter::ShareDefault() {
    const std::filesystem::path file = engine::dataFolder() / kDefaultPicture;
    // The sheet is given a file path, so the packed picture is first written to the data folder. A
    // file already there is used as it is and not written again.
    if (!std::filesystem::exists(file)) {
        const std::string game = App::Configuration() ? App::Configuration()->appConfig.gamePathName : "";
        if (const std::optional<std::string> png = engine::resources::text("game/" + game + "/Default/share-default"))
            engine::writeFileAtomically(file, *png);
    }
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Share);
    const std::string text = shareText();
    quorvane::plugins::SharePlugin::Share(text, CurrentLevelLink(), text, "", file.string());
}

void buildScreenshotButton(engine::Node& buttons) {
    look::roundButton(
        buttons, look::sized(128, 128), look::icon::kShare,
        [] {
            // Only a requester that reports itself unreachable stops the share, with a toast in
            // place of a capture; having no requester at all does not.
            const quorvane::net::JsonApiRequester* requester = App::ApiRequester();
            if (requester && !requester->Reachable())
                return look::toast("connection_required_explanation", 3);
            WGScreenshotter* screenshotter = WGScreenshotter::Instance();
            screenshotter->OnScreenshotTaken = [screenshotter] { screenshotter->OnScreenshotTaken = {}; };
            screenshotter->TakeScreenshot(false);
        },
        "share")
        .node()
        .name = "WGScreenshotButton";
}
