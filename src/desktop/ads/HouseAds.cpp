/*
 * Plays the part of an ad network by showing cards and a banner for the program's other games. The
 * constructor contributes two host nodes to the run, and these file-wide references are what the
 * show and hide methods fill and empty. A full-window ad goes from fetch, which sets a ready time,
 * through show and showCard to tick, which counts down and reveals the close button, and ends in
 * closeCard, which reports the outcome and lifts the pause. The banner skips the readiness step.
 * Both draw the advertised game from the same turn counter, so cards and banners take turns
 * through one list.
 */
#include "desktop/ads/HouseAds.h"

#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameRegistry.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/base/Static.h"
#include "engine/host/System.h"
#include "engine/input/Escape.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include <cmath>

#include <fmt/format.h>

using namespace engine;

namespace {

// The card ranks 15 above the banner, and both stay below the toast order, which visit's message
// uses.
constexpr int kCardOrder = look::order::kToast - 5;
constexpr int kBannerOrder = look::order::kToast - 20;

// These are empty until the run has been built by the constructor's contribution, so the methods
// test them before use.
engine::Static<engine::Ref<engine::Node>> cardHost, bannerHost;
engine::Static<engine::Ref<engine::Label>> countdown;

double now() {
    return engine::clock::unscaledNow();
}

/// One of our games other than the running one, in turn.
WordGames::GameNames advertised(int turn) {
    // With three other games, turn 4 picks index 1. When no other game is registered the running
    // one is advertised, which also keeps the remainder below from dividing by zero.
    std::vector<WordGames::GameNames> others;
    for (WordGames::GameNames game : registeredGames())
        if (game != App::Game())
            others.push_back(game);
    if (others.empty())
        return App::Game();
    return others[static_cast<std::size_t>(turn) % others.size()];
}

std::string gameTitle(WordGames::GameNames game) {
    return engine::toUpper(WordGames::ToString(game));
}

/// White, or the theme's ink, whichever reads on the colour.
Color wordsOn(Color ground, const look::Theme& theme) {
    // The weighted sum is the usual brightness of a colour. For 0.2, 0.4, 0.8 it is 0.06 + 0.23 +
    // 0.09, about 0.39, so the words are white.
    return 0.299f * ground.r + 0.587f * ground.g + 0.114f * ground.b < 0.5f ? kWhite : theme.ink;
}

/// The advertised game's sky, from its zenith down to its horizon.
void paintSky(Node& node, const look::Theme& theme) {
    Image& sky = node.addChild("Sky").stretch().add<Image>();
    sky.gradient = Gradient{theme.sky[2], theme.sky[0]};
}

/// The game's name in rows of its own tiles, as its lobby shows it, the last syllable in its accent.
void nameTiles(Node& parent, look::At where, WordGames::GameNames game, const look::Theme& theme) {
    Node& holder = look::box(parent, "Name", where);
    const std::string name = gameTitle(game);
    // The card's box is 880 wide and passes 7, while the banner's is 660 wide and passes 20.
    const std::vector<std::string> rows = look::logoRows(name, theme.logoBreak, where.size.x > 700 ? 7 : 20);
    std::size_t longest = 0;
    for (const std::string& row : rows)
        longest = std::max(longest, row.size());
    // Tiles stand 1.08 sides apart, and the side is the largest that fits both ways. Two rows of
    // at most five letters in 880 by 380 allow 176 by height and 163 by width, so 163 is taken.
    const float side = std::min(where.size.y / (static_cast<float>(rows.size()) * 1.08f),
                                where.size.x / (static_cast<float>(longest) * 1.08f));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows are centred on the holder with the first on top: two rows lie half a step above and
        // half a step below the middle.
        const float y = (static_cast<float>(rows.size() - 1) / 2 - static_cast<float>(r)) * side * 1.08f;
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(rows[r].size() - 1) / 2) * side * 1.08f;
            look::Tile& tile = look::tile(holder, look::at(x, y, Vec2(side)), std::string(1, rows[r][i]));
            // A name that fits in one row has no accent, or it would be coloured as a whole.
            const bool accent = rows.size() > 1 && r == rows.size() - 1;
            tile.setColors(accent ? theme.accent : theme.tile, accent ? theme.accentLip() : theme.lip);
            tile.letter->color = theme.ink;
            // Neighbouring tiles lean 3 degrees in opposite directions, and each second row starts
            // with the other lean, so tiles in one column differ too.
            tile.node().rotation = (i % 2 == 0 ? 3.0f : -3.0f) * (r % 2 == 0 ? 1 : -1);
        }
    }
}

} // namespace

HouseAds::HouseAds() {
    // The builder and the Escape handler hold this object's address, so it must outlive the nodes
    // they belong to.
    contribute(mount::kRun, 110, [this](Node& root) {
        Node& cards = root.addChild("HouseAdCard").stretch();
        cards.add<Layer>(kCardOrder);
        // The card covers everything: Escape is its × once that shows, and before that reaches nothing under it.
        EscapeTarget& escape = cards.add<EscapeTarget>();
        escape.ready = [&cards] {
            const Node* close = cards.find("CloseAd");
            return close && close->activeSelf();
        };
        escape.close = [this] { closeCard(); };
        cards.setActive(false);
        cardHost = &cards;
        Node& banner = root.addChild("HouseAdBanner").stretch();
        banner.add<Layer>(kBannerOrder);
        bannerHost = &banner;
    });
}

// An ad is ready per format, whatever the placement. The extra millisecond absorbs rounding when
// the question comes right at the ready time.
bool HouseAds::available(Format format, const std::string& /*placement*/) {
    const auto ready = readyAt.find(format);
    return !prefs().getBool(kNoFillSetting, false) && ready != readyAt.end() && now() + 1e-3 >= ready->second;
}

void HouseAds::fetch(Format format, const std::string& placement) {
    if (available(format, placement))
        return;
    // Asking again while an ad is still pending starts the half second anew.
    readyAt[format] = now() + kReadySeconds;
    // The report comes 0.05 s after the ready time, so that available already answers yes. It asks
    // again at that moment, because the no-fill setting may have changed meanwhile.
    callLater(this, kReadySeconds + 0.05f, [this, format, placement] {
        report(format, available(format, placement) ? "available" : "fetch_failed", placement);
    });
}

void HouseAds::show(Format format, const std::string& placement) {
    if (format == Format::Banner)
        return showBanner(placement);
    // Only one card shows at a time. A second request is dropped without a report.
    if (showing || !*cardHost)
        return;
    // Showing an ad that is not ready only starts a fetch. The card does not appear by itself
    // later, so the caller has to show it again.
    if (!available(format, placement)) {
        fetch(format, placement);
        return;
    }
    // An ad is used up by being shown, and the next one of this format needs a new fetch.
    readyAt.erase(format);
    showCard(format, placement);
}

void HouseAds::showCard(Format format, const std::string& placement) {
    // These are set before the card is built because tick, called at the end, reads the format and
    // the start time.
    showing = format;
    showingPlacement = placement;
    shownAt = now();
    const WordGames::GameNames game = advertised(cardCount++);
    const look::Theme& theme = look::themeOf(WordGames::ToString(game));
    Node& host = **cardHost;
    host.destroyChildren();
    host.setActive(true);
    // The advertised game's own sky and scenery, its name in its tiles, and a panel in its colours.
    host.add<Image>(theme.sky[0]).blocksInput = true;
    paintSky(host, theme);
    if (!theme.scenery.empty()) {
        Image& scenery = host.addChild("Scenery").stretch().add<Image>(Sprite::load(theme.scenery));
        scenery.node().anchorMax.set(1, 0);
        scenery.node().pivot = anchor::kBottom;
        scenery.node().sizeDelta.set(1, kCanvasHeight);
        scenery.fit = Image::Fit::Cover;
        scenery.alignment = anchor::kBottom;
    }
    const Color words = wordsOn(theme.sky[0], theme);
    Node& column = look::column(host, "Card", look::at(0, 60, {900, 1300}), 36);
    look::body(column, look::sized(880, 60), format == Format::Rewarded ? "desktop_ad_video" : "desktop_ad_card", 34)
        .color = words;
    nameTiles(column, look::sized(880, 380), game, theme);
    look::Slab& panel = look::slab(column, look::sized(820, 540), theme.tile, theme.lip, 56, 16);
    Image& picture = look::plate(*panel.face, look::top(0, -110, {170, 170}), theme.accent, 48);
    look::glyph(picture.node(), look::sized(110, 110), look::icon::kGames, theme.ink);
    look::body(*panel.face, look::at(0, 0, {740, 120}), "desktop_ad_pitch", 40).color = theme.ink;
    look::mainButton(*panel.face, look::bottom(0, 100, {480, 120}), "desktop_ad_visit", [this, game] { visit(game); })
        .node()
        .name = "Visit";
    countdown = &look::body(column, look::sized(600, 70), look::literal(""), 40);
    (*countdown)->color = words;
    // The name is a contract: the Escape target and tick both find the button by "CloseAd". A
    // rewarded card shows it at once, so the player can give up early, while an interstitial waits
    // for tick to reveal it.
    Button& close = look::roundButton(host, look::At{anchor::kTopRight, {-90, -90}, {110, 110}}, look::icon::kClose,
                                      [this] { closeCard(); });
    close.node().name = "CloseAd";
    close.node().setActive(format == Format::Rewarded);
    report(Format::Network, "show", placement);
    report(format, "show", placement);
    tick();
    // A full-window ad takes the player away from the game.
    Stage::current().deliverPause(true);
}

// Runs once from showCard and then every quarter second until the time is up. A call that arrives
// after the card was closed finds nothing showing and ends the chain.
void HouseAds::tick() {
    if (!showing || !*cardHost)
        return;
    const double elapsed = now() - shownAt;
    const float limit = *showing == Format::Rewarded ? kVideoSeconds : kInterstitialCloseSeconds;
    const double left = std::max(0.0, limit - elapsed);
    // The seconds are rounded up: 1.2 s into a rewarded card 3.8 s are left and it says 4, so the
    // count never reads 0 before the reward is earned. An interstitial shows no text.
    if (*countdown)
        (*countdown)->text = *showing == Format::Rewarded
                                 ? (left > 0 ? Localization::Format(Localization::Localize("desktop_ad_reward_in"),
                                                                    {std::to_string(static_cast<int>(std::ceil(left)))})
                                             : Localization::Localize("desktop_ad_reward_earned"))
                                 : "";
    if (left <= 0)
        if (Node* close = (*cardHost)->find("CloseAd"))
            close->setActive(true);
    if (left > 0)
        callLater(this, 0.25f, [this] { tick(); });
}

void HouseAds::closeCard() {
    if (!showing)
        return;
    // The format and placement are copied because the reports below still need them after the
    // showing state is cleared.
    const Format format = *showing;
    const std::string placement = showingPlacement;
    const double elapsed = now() - shownAt;
    // The hidden button does not stop a direct call, so the minimum time is enforced here too.
    if (format == Format::Interstitial && elapsed < kInterstitialCloseSeconds)
        return;
    showing.reset();
    if (*cardHost) {
        (*cardHost)->destroyChildren();
        (*cardHost)->setActive(false);
    }
    // The reward's outcome goes out before the hide report. Closed at 3.2 s it is incomplete, and
    // from 5 s on it is complete.
    if (format == Format::Rewarded)
        report(format, elapsed >= kVideoSeconds ? "incentivized_result_complete" : "incentivized_result_incomplete",
               placement);
    report(format, "hide", placement);
    Stage::current().deliverPause(false);
}

void HouseAds::visit(WordGames::GameNames game) {
    // A click belongs to the card while one shows, even with a banner beneath it.
    if (showing)
        report(*showing, "click", showingPlacement);
    else if (bannerShown)
        report(Format::Banner, "click", "banner");
    report(Format::Network, "click", showingPlacement);
    // The advertised game is one of this program's: it starts beside this one, in the player's language.
    const std::string name = WordGames::ToString(game);
    const Localization* texts = Localization::instance();
    const std::string language = texts ? texts->currentLanguage() : "";
    const std::string device = Port<DevicePort>::get().locale();
    // The device's locale is kept when it only adds a region to the chosen language: "en" on an
    // "en-GB" device gives "en-GB", but on a "de-DE" device it gives "en". With no chosen language
    // the device decides.
    const std::string locale = language.empty() || device.starts_with(language + "-") ? device : language;
    std::vector<std::string> arguments{"--game", name};
    if (!locale.empty())
        arguments.insert(arguments.end(), {"--locale", locale});
    if (engine::system::startProgramCopy(arguments))
        look::toast(
            look::literal(Localization::Format(Localization::Localize("desktop_ad_opening", "Opening {0}…"), {name})),
            3);
}

void HouseAds::showBanner(const std::string& placement) {
    // A banner already up stays as it is, with its game and its first placement.
    if (bannerShown || !*bannerHost)
        return;
    // The banner needs no fetch, so the no-fill setting is tested here and reported as an error at
    // once.
    if (prefs().getBool(kNoFillSetting, false)) {
        report(Format::Banner, "error", placement);
        return;
    }
    const WordGames::GameNames game = advertised(cardCount++);
    const look::Theme& theme = look::themeOf(WordGames::ToString(game));
    Node& strip = (*bannerHost)->addChild("Banner");
    // The strip is anchored to both lower corners, so a width of 0 means the full width of the
    // host.
    strip.anchorMin = anchor::kBottomLeft;
    strip.anchorMax = anchor::kBottomRight;
    strip.pivot = anchor::kBottom;
    strip.sizeDelta = {0, kBannerHeight};
    // A strip of the advertised game's sky with its name in its tiles.
    strip.add<Image>(theme.sky[0]).blocksInput = true;
    paintSky(strip, theme);
    look::label(strip, look::left(170, 50, {300, 40}), "desktop_ad_label", 28, wordsOn(theme.sky[1], theme));
    nameTiles(strip, look::left(370, -16, {660, 100}), game, theme);
    look::mainButton(strip, look::right(-170, 0, {260, 100}), "desktop_ad_visit", [this, game] { visit(game); })
        .node()
        .name = "VisitBanner";
    bannerShown = true;
    report(Format::Banner, "loaded", placement);
}

// The flag also drives bannerHeight, which falls back to 0 here. Nothing is reported, and a later
// show builds a new strip for the next game in turn.
void HouseAds::hideBanner() {
    if (!bannerShown)
        return;
    bannerShown = false;
    if (*bannerHost)
        (*bannerHost)->destroyChildren();
}
