// Every registered game, in the window shapes players have, with the banner showing and the popups that come over
// play, in English and in Spanish: every button and key lies wholly in the window and apart from its edges, can be
// pressed at its centre, overlaps no other, every label's text fits its box, and a label that belongs to a control (its
// text, a tag, a badge) touches no other control. A popup's texts lie wholly in the window and under nothing but the
// popup, and the shade it asks for dims what is behind it; the board shows whole. The levels are the game's own choice
// of those with its largest board and longest word in the language's content. The player is signed in to the social
// network, so that the menus show every row they have; the timed offers are due, and a popup is looked at as it comes.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/SocialPort.h"
#include "core/text/Localization.h"
#include "engagement/ads/AdService.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "events/bonus/DailyBonus.h"
#include "events/email/EmailCollect.h"
#include "events/rating/Review.h"
#include "events/weekend/WildWeekend.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "support/PlayTest.h"
#include "ui/windows/WGWindowBackgroundHandler.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

#include <functional>
#include <set>

namespace {

using Item = engine::Driver::Item;

/// A level past the one from which the banner shows.
constexpr int kPastTheBanner = 30;

/// A game in a language.
struct Round {
    std::string game;
    std::string locale;

    friend void PrintTo(const Round& round, std::ostream* out) { *out << round.game << " in " << round.locale; }
};

std::vector<Round> allRounds() {
    std::vector<Round> all;
    for (const std::string& game : gamesWithBots())
        for (const char* locale : {"en-US", "es-MX"})
            all.push_back({game, locale});
    return all;
}

/// A Saturday, when the weekend's event is offered.
constexpr std::int64_t kSaturday = kTestCalendar + 3 * 24 * 3600 * 1000LL;

template <typename Popup>
void raise() {
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->ShowWidgetMonolith<Popup>();
}

/// The popups that the shell offers by itself once they are due, each by a class or name on its nodes, and how it is
/// raised when the visits of a round did not bring it: one offer a visit means a player meets each in its turn.
struct TimedPopup {
    const char* name;
    std::function<void()> raise;
};

const std::vector<TimedPopup>& timedPopups() {
    static const std::vector<TimedPopup> all{
        {"WGDailyBonusPopup", raise<WGDailyBonusPopup>},
        {"WGReviewPopup", raise<WGReviewPopup>},
        {"WGEmailCollectPopup", raise<WGEmailCollectPopup>},
        {"WildWeekendPopup", raise<WildWeekendPopup>},
        // The rewarded video's offer.
        {"WGFreeHintPopup",
         [] {
             if (WGWindowManager* windows = WGWindowManager::Instance())
                 if (WGFreeHintPopup* popup = windows->ShowWidgetMonolith<WGFreeHintPopup>())
                     popup->InitWithTag(HeyZapAdTag::rewarded_popup_button);
         }},
        // An interstitial's card.
        {"HouseAdCard", [] { AdService::Instance().ShowInterstitial(InterstitialContext::OnLevelComplete); }},
    };
    return all;
}

struct Shape {
    std::string name;
    engine::Vec2 size;
    /// The shape the window starts at before it is resized to `size`.
    std::optional<engine::Vec2> from;
    /// Where a longer language's texts meet less room than at the default shape; the short round opens the others in
    /// English only, since their layout does not follow the language.
    bool narrowsTexts = false;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{{"540x960", {540, 960}},
                                        {"360x640", {360, 640}, {}, true},
                                        {"540x1200", {540, 1200}},
                                        {"1600x900", {1600, 900}, {}, true},
                                        {"1600x900 resized to 540x960", {540, 960}, engine::Vec2(1600, 900)}};
    return all;
}

/// A control or a label as a failure names it: its path, its text and its place in window pixels.
std::string describeItem(const Item& item) {
    return fmt::format("{} \"{}\" at {:.0f},{:.0f} {:.0f}x{:.0f}", item.path, item.text, item.rect.min.x,
                       item.rect.min.y, item.rect.width(), item.rect.height());
}

bool inside(const engine::Rect& rect, engine::Vec2 window) {
    constexpr float kSlack = 1;
    return rect.min.x >= -kSlack && rect.min.y >= -kSlack && rect.max.x <= window.x + kSlack &&
           rect.max.y <= window.y + kSlack;
}

bool overlap(const Item& a, const Item& b) {
    // Rounding and outlines may touch; a finger cannot tell two controls apart that share more than that.
    constexpr float kSlack = 2;
    const engine::Rect both = a.rect.intersection(b.rect);
    return both.width() > kSlack && both.height() > kSlack;
}

bool nested(const Item& a, const Item& b) {
    return a.path.starts_with(b.path + "/") || b.path.starts_with(a.path + "/");
}

/// Whether the two share any area at all: a tag that touches a button looks as if it were that button's.
bool touch(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.intersection(b);
    return both.width() > 0 && both.height() > 0;
}

/// Where a control or its label comes closer to an edge of the window than a finger and the eye want, or "". Across
/// a bar that runs from edge to edge the rule does not hold.
std::string nearEdge(const engine::Rect& rect, engine::Vec2 window) {
    constexpr float kGap = 4;
    constexpr float kSlack = 1;
    const bool across = rect.min.x <= kSlack && rect.max.x >= window.x - kSlack;
    const bool down = rect.min.y <= kSlack && rect.max.y >= window.y - kSlack;
    if (!across && rect.min.x < kGap)
        return "left";
    if (!across && rect.max.x > window.x - kGap)
        return "right";
    if (!down && rect.min.y < kGap)
        return "top";
    if (!down && rect.max.y > window.y - kGap)
        return "bottom";
    return {};
}

/// Text made of icons alone, which are drawn at their font's size whatever their box.
bool isIcon(const Item& item) {
    const std::u32string codes = engine::decode(item.text);
    return std::ranges::all_of(codes, [](char32_t code) { return code >= 0xE000 && code <= 0xF8FF; });
}

/// A key that types one letter or digit, which raises no popup.
bool isKey(const Item& item) {
    return engine::decode(item.text).size() == 1 && std::isalnum(static_cast<unsigned char>(item.text[0]));
}

const engine::Node* currentPopup() {
    const WGWindowManager* windows = WGWindowManager::Instance();
    return windows ? windows->CurrentWindow() : nullptr;
}

class Layout : public PlayTest, public testing::WithParamInterface<Round> {
protected:
    /// Checks what is on screen now; `where` says what was being looked at.
    void inspect(const std::string& where) {
        const engine::Vec2 window = engine::screen::size();
        const std::vector<Item> all = drive->see(true);
        // What a player can press now: the popup in front, the house ad's card, an overlay's, or else the whole screen.
        std::string front;
        for (const Item& item : all)
            if (const auto card = item.path.find("/HouseAdCard/"); card != std::string::npos)
                front = item.path.substr(0, card + 13);
        if (const engine::Node* popup = currentPopup(); front.empty() && popup)
            front = popup->path() + "/";
        // Else an overlay that shades the screen under it, as a clear panel does.
        if (front.empty())
            for (const Item& item : all)
                if (item.coverBlocks && item.coveredBy.rfind('/') != std::string::npos) {
                    front = item.coveredBy.substr(0, item.coveredBy.rfind('/') + 1);
                    break;
                }
        takeShot(where);
        if (!front.empty())
            for (const TimedPopup& popup : timedPopups())
                if (engine::contains(front, fmt::format("/{}/", popup.name)) ||
                    std::ranges::any_of(
                        all, [&](const Item& item) { return item.path.starts_with(front) && item.has(popup.name); }))
                    met.insert(popup.name), metOnThisVisit.insert(popup.name);
        std::vector<const Item*> controls;
        for (const Item& item : all) {
            // What lies under a popup's shade cannot be pressed until it goes.
            if ((!front.empty() && !item.path.starts_with(front)) || item.coverBlocks)
                continue;
            if (item.button)
                controls.push_back(&item);
            else if (!item.inWindow)
                problem(where, "a label lies outside the window", item);
            if (!item.textFits && !isIcon(item))
                problem(where, "its text does not fit its box", item);
        }
        // A popup's texts show whole: within the window, and under nothing but the popup itself.
        if (!front.empty())
            for (const Item& item : all)
                if (!item.button && item.path.starts_with(front) && !isIcon(item)) {
                    if (!inside(item.rect, window))
                        problem(where, "a popup's text lies partly outside the window", item);
                    else if (!item.reachable && !item.coveredBy.starts_with(front) && !item.coverBlocks)
                        problem(where, fmt::format("a popup's text lies under {}", item.coveredBy), item);
                }
        if (const engine::Node* popup = currentPopup(); popup && !popupDims(*popup))
            problem(where, "what is behind the popup is not dimmed", {.path = popup->path()});
        // A popup's text never lies over the middle of its own buttons, as a card that points at a button might.
        if (!front.empty())
            for (const Item& item : all)
                if (!item.button && item.path.starts_with(front) && !isIcon(item))
                    for (const Item* control : controls)
                        if (item.rect.contains(control->rect.center()) && !item.path.starts_with(control->path + "/"))
                            problem(where, fmt::format("a popup's text lies over {}", describeItem(*control)), item);
        // A label that belongs to a control (its text, a tag or badge on it) touches no other control nor another's
        // label, and keeps its gap from the window's edges as the control does.
        std::vector<std::pair<const Item*, const Item*>> owned;
        for (const Item& item : all) {
            if (item.button || item.text.empty() || isIcon(item) || (!front.empty() && !item.path.starts_with(front)) ||
                item.coverBlocks)
                continue;
            const Item* owner = nullptr;
            for (const Item* control : controls)
                if (item.path.starts_with(control->path + "/") && (!owner || control->path.size() > owner->path.size()))
                    owner = control;
            if (!owner)
                continue;
            if (const std::string edge = nearEdge(item.rect, window); !edge.empty())
                problem(where, fmt::format("a control's label touches the window's {} edge", edge), item);
            for (const Item* control : controls)
                if (control != owner && !nested(item, *control) && touch(item.rect, control->rect))
                    problem(where, fmt::format("a label of {} touches {}", owner->path, describeItem(*control)), item);
            for (const auto& [other, otherOwner] : owned)
                if (otherOwner != owner && touch(item.rect, other->rect))
                    problem(where,
                            fmt::format("a label of {} touches one of {}: {}", owner->path, otherOwner->path,
                                        describeItem(*other)),
                            item);
            owned.emplace_back(&item, owner);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Item& control = *controls[i];
            if (!control.inWindow || !inside(control.rect, window))
                problem(where, "a control lies outside the window", control);
            else if (const std::string edge = nearEdge(control.rect, window); !edge.empty())
                problem(where, fmt::format("a control touches the window's {} edge", edge), control);
            else if (!control.reachable && control.coveredBy != control.path)
                problem(where, fmt::format("a control cannot be pressed at its centre, under {}", control.coveredBy),
                        control);
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (overlap(control, *controls[j]) && !nested(control, *controls[j]))
                    problem(where, fmt::format("a control overlaps {}", describeItem(*controls[j])), control);
        }
    }

    /// With WORDGAMES_LAYOUT_SHOTS set to a folder, each screen looked at is written there for a person to see.
    void takeShot(const std::string& where) {
        const char* folder = std::getenv("WORDGAMES_LAYOUT_SHOTS");
        if (!folder || !*folder)
            return;
        std::string name = fmt::format("{} {} {:03} {}", GetParam().game, GetParam().locale, ++shots, where);
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        std::filesystem::create_directories(folder);
        shot(std::filesystem::path(folder) / (name + ".png"));
    }

    void problem(const std::string& where, const std::string& what, const Item& item) {
        // Each fault once per shape and level, though it shows on several screens.
        if (!seen.insert(fmt::format("{}|{}|{}", where.substr(0, where.find(':')), what, item.path)).second)
            return;
        ADD_FAILURE() << fmt::format("{} in {}, {}: {}: {}", GetParam().game, GetParam().locale, where, what,
                                     describeItem(item));
    }

    /// Whether a popup that asks for a shade over the screen has one, drawn and dark, once it has come to rest.
    static bool popupDims(const engine::Node& popup) {
        const auto* setting = popup.get<WGWindowSetting>();
        const auto* entered = popup.get<engine::Group>();
        if ((setting && setting->backgroundType != WGWindowBackgroundType::DARKEN) ||
            (entered && !entered->interactable))
            return true;
        const WGWindowManager* windows = WGWindowManager::Instance();
        const WGWindowBackgroundHandler* shade = windows ? windows->backgroundHandler.get() : nullptr;
        if (!shade || !shade->bg_darken)
            return false;
        const auto* dark = shade->bg_darken->get<engine::Image>();
        return shade->alphaCanvas->node().activeInTree() && shade->alphaCanvas->alpha > 0.9f &&
               shade->bg_darken->activeInTree() && dark && dark->enabled() && dark->color.a > 0.5f;
    }

    /// Signs in through the social network's own dialog, as a player does.
    void signIn() {
        SocialPort& social = Port<SocialPort>::get();
        ASSERT_TRUE(drive->waitUntil([&] { return social.loginOffered(); }, 10)) << "no sign-in is offered";
        social.logIn();
        drive->wait(1);
        const std::string logInAs = Localization::Localize("desktop_log_in_as", "Log in as {0}");
        const std::string prefix = logInAs.substr(0, logInAs.find("{0}"));
        for (const Item& item : see())
            if (item.button && item.reachable && item.text.starts_with(prefix)) {
                drive->tap(item.rect.center());
                break;
            }
        ASSERT_TRUE(drive->waitUntil([&] { return social.loggedIn(); }, 5)) << "the sign-in did not take";
    }

    bool popupShowing() const { return currentPopup() || adShowing(); }

    bool adShowing() const {
        return std::ranges::any_of(see(),
                                   [](const Item& item) { return engine::contains(item.path, "/HouseAdCard/"); });
    }

    /// Closes the house ad's card by its × once it may be closed, as a player does.
    void closeAd() {
        drive->waitUntil([&] { return GameBot::adCardClose(see()).has_value(); }, 6);
        if (const auto close = GameBot::adCardClose(see()))
            drive->tap(close->rect.center());
        drive->wait(1);
    }

    /// Gets back to the board, past an ad that comes on the way, which the bots leave to the player.
    void reachBoard(GameBot& bot) {
        for (int tries = 0;; ++tries)
            try {
                if (adShowing())
                    closeAd();
                return bot.reachBoard();
            } catch (const std::runtime_error&) {
                if (tries == 3 || !adShowing())
                    throw;
            }
    }

    /// Closes the popup in front, as a player does.
    void leavePopup(GameBot& bot) {
        if (adShowing())
            return closeAd();
        reachBoard(bot);
    }

    bool bannerShowing() const {
        return std::ranges::any_of(see(),
                                   [](const Item& item) { return engine::contains(item.path, "HouseAdBanner/"); });
    }

    /// Opens the game at the level in the shape, and checks the screens on the way to its board, the board, each
    /// popup that a button of the board raises, and the level's clear panel.
    void visit(int level, const Shape& shape, bool withPopups) {
        close();
        metOnThisVisit.clear();
        // A fresh player each time, so that the popups of a first visit come again.
        options.dataDir = data.path / fmt::format("{}-{}", level, shape.name);
        options.size = shape.from.value_or(shape.size);
        houseAds = timedEvents = true;
        calendar = kSaturday;
        options.locale = GetParam().locale;
        launch(GetParam().game);
        signIn();
        App::Player()->setLevel(level);
        App::Player()->SaveState();
        // Back a day later, when the daily bonus is due again.
        awayFor(std::chrono::hours(*GameEcon::dailyBonusHours + 1));
        relaunch();
        drive->draws = false;
        if (shape.from) {
            drive->resize(shape.size);
            drive->wait(1);
        }
        const std::string at = fmt::format("level {}, {}", level, shape.name);
        inspect(at + ": the first screen");
        const std::unique_ptr<GameBot> bot = botFor(*this);
        // The popups that come by themselves on the way to the board (the free hint, an ad) are looked at as they
        // come.
        for (int i = 0; i < 12 && popupShowing(); ++i) {
            // Once it has come to rest.
            drive->wait(1);
            inspect(at + ": a popup on the way to the board");
            leavePopup(*bot);
        }
        reachBoard(*bot);
        drive->wait(1);
        EXPECT_TRUE(bannerShowing()) << at << ": the banner does not show";
        EXPECT_EQ(bot->boardOutOfView(), "") << at << ": the board does not show whole";
        inspect(at + ": the board");
        if (withPopups) {
            std::vector<std::string> tried;
            for (const Item& item : see())
                if (item.button && item.reachable && !isKey(item))
                    tried.push_back(item.path);
            for (const std::string& path : tried) {
                const std::vector<Item> now = see();
                const auto button = std::ranges::find_if(
                    now, [&](const Item& item) { return item.path == path && item.button && item.reachable; });
                if (button == now.end())
                    continue;
                const std::string name = button->text.empty() ? button->path : button->text;
                drive->tap(button->rect.center());
                drive->wait(1.2);
                for (int i = 0; i < 4 && popupShowing(); ++i) {
                    inspect(fmt::format("{}: what \"{}\" opens", at, name));
                    leavePopup(*bot);
                }
                reachBoard(*bot);
            }
            // The short round raises each one once; the full one at every shape and level.
            for (const TimedPopup& popup : timedPopups()) {
                if ((rounds(0, 1) == 1 ? metOnThisVisit : met).contains(popup.name))
                    continue;
                popup.raise();
                drive->wait(1.2);
                for (int i = 0; i < 4 && popupShowing(); ++i) {
                    inspect(fmt::format("{}: {}", at, popup.name));
                    leavePopup(*bot);
                }
                reachBoard(*bot);
            }
        }
        // The clear panel, then what follows it: a chapter's panel, an ad, the next board.
        bot->solveLevel();
        for (int i = 0; i < 5; ++i) {
            drive->wait(1.5);
            inspect(at + ": after the level is solved");
            if (popupShowing())
                leavePopup(*bot);
        }
    }

    std::set<std::string> seen;
    /// The timed popups looked at.
    std::set<std::string> met, metOnThisVisit;
    int shots = 0;
};

TEST_P(Layout, EveryControlLiesInTheWindowWithinReachAndApartFromTheOthers) {
    registerGames();
    const GameDefinition* game = findGame(*WordGames::FindGame(GetParam().game));
    ASSERT_TRUE(game);
    std::vector<int> levels{kPastTheBanner};
    if (const auto own = game->layoutLevels.find(GetParam().locale.substr(0, 2)); own != game->layoutLevels.end())
        levels.insert(levels.end(), own->second.begin(), own->second.end());
    const bool full = rounds(0, 1) == 1;
    const bool english = GetParam().locale.starts_with("en");
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (std::size_t s = 0; s < shapes().size(); ++s) {
            // The short round opens every level at every shape (in Spanish at those that narrow its texts), and
            // raises the popups at the first level alone: the board's buttons open the same ones whatever the level.
            if (!full && s > 0 && !english && !shapes()[s].narrowsTexts)
                continue;
            visit(levels[l], shapes()[s], full || l == 0);
        }
    for (const TimedPopup& popup : timedPopups())
        EXPECT_TRUE(met.contains(popup.name)) << popup.name << " never came, so its controls were not looked at";
}

INSTANTIATE_TEST_SUITE_P(, Layout, testing::ValuesIn(allRounds()),
                         [](const auto& info) { return info.param.game + "_" + info.param.locale.substr(0, 2); });

} // namespace
