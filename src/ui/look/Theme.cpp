/*
 * Turns the palette a game registers into a theme and holds the theme in force. One set explicitly
 * wins over the current game's own, which is looked up by name and cached. Setting a theme
 * recolours the graphics in the scene, stores it, then signals the change. The rest keeps no
 * state: derived colours, colour arithmetic and the splitting of a name into logo rows.
 */
#include "ui/look/Theme.h"

#include "core/app/App.h"
#include "core/ports/GameRegistry.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Scene.h"
#include "ui/look/Ahead.h"

#include <cmath>
#include <map>

using namespace engine;

namespace look {
namespace {

Static<std::optional<Theme>> current;
Static<Signal<>> changed;

// A map's entries stay in place when others are added, so references handed out by themeOf remain
// valid.
Static<std::map<std::string, Theme, std::less<>>> made;

Theme makeTheme(std::string_view game) {
    const std::optional<WordGames::GameNames> id = WordGames::FindGame(game);
    const GameDefinition* definition = id ? findGame(*id) : nullptr;
    // An unlisted name borrows the first listed game's palette and scenery alike; with no games
    // registered, the palette is the default and the scenery empty.
    if (!definition && !registeredGames().empty())
        definition = findGame(registeredGames().front());
    const GamePalette p = definition ? definition->palette : GamePalette{};
    return {.sky = {Color::hex(p.skyTop), Color::hex(p.skyMiddle), Color::hex(p.horizon)},
            .scenery = definition ? sceneryOf(definition->id) : std::string{},
            .tile = Color::hex(p.tile),
            .lip = Color::hex(p.lip),
            .ink = Color::hex(p.ink),
            .accent = Color::hex(p.accent),
            .stars = p.stars,
            .logoBreak = p.logoBreak};
}

// Repaint pairs old and new colours by their position here, so where two roles share a colour the
// earlier one decides. The glass is listed opaque because repaint compares without alpha, and a
// graphic at 0.66 keeps its 0.66.
std::array<Color, 8> colorsOf(const Theme& t) {
    return {t.tile, t.lip, t.ink, t.accent, t.accentLip(), t.shade(1), t.mutedInk(), t.well()};
}

void repaint(const Theme& from, const Theme& to) {
    const auto oldColors = colorsOf(from);
    const auto newColors = colorsOf(to);
    for (Graphic* graphic : findComponents<Graphic>(Search::All))
        if (const auto match = std::ranges::find(oldColors, graphic->color.withAlpha(1)); match != oldColors.end())
            graphic->color = newColors[match - oldColors.begin()].withAlpha(graphic->color.a);
}

} // namespace

std::string sceneryOf(WordGames::GameNames game) {
    return "art/scenery/" + WordGames::ToString(game);
}

Color Theme::accentLip() const {
    return accent * Color{0.8f, 0.7f, 0.55f, 1};
}

Color Theme::shade(float alpha) const {
    return darker(ink, 0.35f).withAlpha(alpha);
}

Color Theme::mutedInk() const {
    return mix(ink, tile, 0.3f);
}

Color Theme::well() const {
    return mix(tile, lip, 0.35f);
}

Color Theme::card() const {
    return over(shade(0.72f), sky[1]);
}

const Theme& theme() {
    return *current ? **current : themeOf(WordGames::ToString(App::Game()));
}

const Theme& themeOf(std::string_view game) {
    // Made anew each time, since a game may register again, and kept where the answers of earlier calls point.
    Theme fresh = makeTheme(game);
    const auto found = made->find(game);
    if (found == made->end())
        return made->emplace(std::string(game), std::move(fresh)).first->second;
    if (!(found->second == fresh))
        found->second = std::move(fresh);
    return found->second;
}

void setTheme(Theme next) {
    // Runs before the assignment, while theme() still gives the old colours. Listeners are told
    // last, so that they read the new theme.
    repaint(theme(), next);
    current = std::move(next);
    changed->emit();
}

Signal<>& themeChanged() {
    return *changed;
}

std::vector<std::string> logoRows(std::string_view name, int breakAt, std::size_t maxOneLine) {
    if (name.size() <= maxOneLine)
        return {std::string(name)};
    auto split = [&](std::size_t at) {
        return std::vector<std::string>{std::string(name.substr(0, at)), std::string(name.substr(at))};
    };
    // Testing the lower bound first keeps negative numbers out of the cast. A name of 8 letters
    // accepts breaks from 2 to 6.
    if (breakAt >= 2 && static_cast<std::size_t>(breakAt) + 2 <= name.size())
        return split(static_cast<std::size_t>(breakAt));
    // A guess: between two consonants before a vowel, three letters or more each side, nearest the middle
    // (QUILL|RUSH, KEEL|WISE, BUR|ROWLY).
    auto vowel = [](char c) { return std::string_view("AEIOUYaeiouy").find(c) != std::string_view::npos; };
    // The plain middle stands when no pair qualifies. QUILLRUSH has 9 letters and middle 4: at 4
    // the pair LL is followed by R, no vowel, but at 5 the pair LR is followed by U, so it splits
    // there.
    std::size_t best = name.size() / 2;
    int bestDistance = 1000;
    for (std::size_t i = 3; i + 3 <= name.size(); ++i) {
        const bool consonantPair = !vowel(name[i - 1]) && !vowel(name[i]);
        const bool vowelAfter = vowel(name[i + 1]);
        if (!consonantPair || !vowelAfter)
            continue;
        const int distance = std::abs(static_cast<int>(i) - static_cast<int>(name.size() / 2));
        // Of two equally near breaks the earlier stays.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return split(best);
}

float contrast(Color a, Color b) {
    auto luminance = [](Color c) {
        auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white and black, in either order, give 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color over(Color top, Color below) {
    return mix(below.withAlpha(1), top.withAlpha(1), top.a);
}

Color darker(Color color, float amount) {
    // Black takes on the colour's own alpha, so that transparency is unchanged: at 0.25 a channel
    // of 0.8 becomes 0.6.
    return mix(color, kBlack.withAlpha(color.a), amount);
}

Color lighter(Color color, float amount) {
    return mix(color, kWhite.withAlpha(color.a), amount);
}

} // namespace look
