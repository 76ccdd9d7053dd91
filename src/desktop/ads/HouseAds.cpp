#include "desktop/ads/HouseAds.h"

#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/ports/GameRegistry.h"
#include "engine/base/Clock.h"
#include "engine/base/Static.h"
#include "engine/host/System.h"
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

constexpr int kCardOrder = look::order::kToast - 5;
constexpr int kBannerOrder = look::order::kToast - 20;

engine::Static<engine::Ref<engine::Node>> cardHost, bannerHost;
engine::Static<engine::Ref<engine::Label>> countdown;

double now() {
    return engine::clock::unscaledNow();
}

/// One of our games other than the running one, in turn.
WordGames::GameNames advertised(int turn) {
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

} // namespace

HouseAds::HouseAds() {
    contribute(mount::kRun, 110, [](Node& root) {
        Node& cards = root.addChild("HouseAdCard").stretch();
        cards.add<Layer>(kCardOrder);
        cards.setActive(false);
        cardHost = &cards;
        Node& banner = root.addChild("HouseAdBanner").stretch();
        banner.add<Layer>(kBannerOrder);
        bannerHost = &banner;
    });
}

bool HouseAds::available(Format format, const std::string& /*placement*/) {
    const auto ready = readyAt.find(format);
    return !prefs().getBool(kNoFillSetting, false) && ready != readyAt.end() && now() + 1e-3 >= ready->second;
}

void HouseAds::fetch(Format format, const std::string& placement) {
    if (available(format, placement))
        return;
    readyAt[format] = now() + kReadySeconds;
    callLater(this, kReadySeconds + 0.05f, [this, format, placement] {
        report(format, available(format, placement) ? "available" : "fetch_failed", placement);
    });
}

void HouseAds::show(Format format, const std::string& placement) {
    if (format == Format::Banner)
        return showBanner(placement);
    if (showing || !*cardHost)
        return;
    if (!available(format, placement)) {
        fetch(format, placement);
        return;
    }
    readyAt.erase(format);
    showCard(format, placement);
}

void HouseAds::showCard(Format format, const std::string& placement) {
    showing = format;
    showingPlacement = placement;
    shownAt = now();
    const WordGames::GameNames game = advertised(cardCount++);
    const look::Theme& theme = look::themeOf(WordGames::ToString(game));
    Node& host = **cardHost;
    host.destroyChildren();
    host.setActive(true);
    const Color ground = theme.sky[0];
    host.add<Image>(ground).blocksInput = true;
    // The game's sky may be dark or light: the words take whichever of white and its ink reads on it.
    const Color words = 0.299f * ground.r + 0.587f * ground.g + 0.114f * ground.b < 0.5f ? kWhite : theme.ink;
    Node& column = look::column(host, "Card", look::at(0, 0, {900, 1100}), 36);
    look::body(
        column, look::sized(880, 60),
        look::literal(format == Format::Rewarded ? "Test ad: a video of our own games" : "Test ad: our own games"), 34)
        .color = words;
    look::heading(column, look::sized(880, 160), look::literal(gameTitle(game)), 110).color = words;
    Image& picture = look::plate(column, look::sized(420, 420), theme.accent, 60);
    look::glyph(picture.node(), look::sized(260, 260), look::icon::kGames, theme.ink);
    look::body(column, look::sized(860, 120), look::literal("A word puzzle a day, from the makers of this game."), 40)
        .color = words;
    look::mainButton(column, look::sized(560, 130), look::literal("Visit"), [this, game] { visit(game); }).node().name =
        "Visit";
    countdown = &look::body(column, look::sized(600, 70), look::literal(""), 40);
    (*countdown)->color = words;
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

void HouseAds::tick() {
    if (!showing || !*cardHost)
        return;
    const double elapsed = now() - shownAt;
    const float limit = *showing == Format::Rewarded ? kVideoSeconds : kInterstitialCloseSeconds;
    const double left = std::max(0.0, limit - elapsed);
    if (*countdown)
        (*countdown)->text =
            *showing == Format::Rewarded
                ? (left > 0 ? fmt::format("Reward in {}", static_cast<int>(std::ceil(left))) : "Reward earned")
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
    const Format format = *showing;
    const std::string placement = showingPlacement;
    const double elapsed = now() - shownAt;
    if (format == Format::Interstitial && elapsed < kInterstitialCloseSeconds)
        return;
    showing.reset();
    if (*cardHost) {
        (*cardHost)->destroyChildren();
        (*cardHost)->setActive(false);
    }
    if (format == Format::Rewarded)
        report(format, elapsed >= kVideoSeconds ? "incentivized_result_complete" : "incentivized_result_incomplete",
               placement);
    report(format, "hide", placement);
    Stage::current().deliverPause(false);
}

void HouseAds::visit(WordGames::GameNames game) {
    if (showing)
        report(*showing, "click", showingPlacement);
    else if (bannerShown)
        report(Format::Banner, "click", "banner");
    report(Format::Network, "click", showingPlacement);
    // The advertised game is one of this program's: it starts beside this one.
    engine::system::startProgramCopy({"--game", WordGames::ToString(game)});
}

void HouseAds::showBanner(const std::string& placement) {
    if (bannerShown || !*bannerHost)
        return;
    if (prefs().getBool(kNoFillSetting, false)) {
        report(Format::Banner, "error", placement);
        return;
    }
    const WordGames::GameNames game = advertised(cardCount++);
    const look::Theme& theme = look::themeOf(WordGames::ToString(game));
    Node& strip = (*bannerHost)->addChild("Banner");
    strip.anchorMin = anchor::kBottomLeft;
    strip.anchorMax = anchor::kBottomRight;
    strip.pivot = anchor::kBottom;
    strip.sizeDelta = {0, kBannerHeight};
    strip.add<Image>(theme.tile).blocksInput = true;
    look::body(strip, look::left(250, 24, {460, 60}), look::literal("Test ad"), 28);
    look::heading(strip, look::left(250, -22, {460, 70}), look::literal(gameTitle(game)), 50);
    look::mainButton(strip, look::right(-170, 0, {260, 100}), look::literal("Visit"), [this, game] { visit(game); })
        .node()
        .name = "VisitBanner";
    bannerShown = true;
    report(Format::Banner, "loaded", placement);
}

void HouseAds::hideBanner() {
    if (!bannerShown)
        return;
    bannerShown = false;
    if (*bannerHost)
        (*bannerHost)->destroyChildren();
}
