#include "ui/look/Theme.h"

#include "core/app/App.h"
#include "core/ports/GameRegistry.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Scene.h"

#include <map>

using namespace engine;

namespace look {
namespace {

Static<std::optional<Theme>> current;
Static<Signal<>> changed;

Static<std::map<std::string, Theme, std::less<>>> made;

Theme makeTheme(std::string_view game) {
    const std::optional<WordGames::GameNames> id = WordGames::FindGame(game);
    const GameDefinition* definition = id ? findGame(*id) : nullptr;
    if (!definition && !registeredGames().empty())
        definition = findGame(registeredGames().front());
    const GamePalette p = definition ? definition->palette : GamePalette{};
    return {.sky = {Color::hex(p.skyTop), Color::hex(p.skyMiddle), Color::hex(p.horizon)},
            .scenery = definition ? "art/scenery/" + WordGames::ToString(definition->id) : std::string{},
            .tile = Color::hex(p.tile),
            .lip = Color::hex(p.lip),
            .ink = Color::hex(p.ink),
            .accent = Color::hex(p.accent),
            .stars = p.stars};
}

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
    repaint(theme(), next);
    current = std::move(next);
    changed->emit();
}

Signal<>& themeChanged() {
    return *changed;
}

Color darker(Color color, float amount) {
    return mix(color, kBlack.withAlpha(color.a), amount);
}

Color lighter(Color color, float amount) {
    return mix(color, kWhite.withAlpha(color.a), amount);
}

} // namespace look
