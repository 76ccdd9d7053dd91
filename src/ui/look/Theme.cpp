#include "ui/look/Theme.h"

#include "core/app/App.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace look {
namespace {

struct Palette {
    std::string_view game;
    std::uint32_t skyTop, skyMiddle, horizon, tile, lip, ink, accent;
    bool stars;
};

constexpr Palette kPalettes[] = {
    {"Quillrush", 0x1D1F52, 0x4B3A8C, 0xE58A7B, 0xFFF6E3, 0xD8B98C, 0x2B2250, 0xFFC145, true},
    {"Pebblet", 0x075A7A, 0x1690A6, 0xB8EAD9, 0xFBFAF4, 0xB4C2BF, 0x0B3948, 0xFF9F7A, false},
    {"Kindlet", 0x2A1233, 0x6E2545, 0xF2853F, 0xFFF1DE, 0xD9A97E, 0x3A1526, 0xFFA94D, true},
    {"Glimmerbox", 0x1B0F45, 0x4F1E8C, 0xD24BB0, 0xF8F2FF, 0xBBA4E0, 0x2A1458, 0x6FE8E0, false},
    {"Keelwise", 0x0A1E47, 0x255C9E, 0xFFCFA3, 0xF7FAFF, 0xA9BBD6, 0x10254D, 0xFFD166, false},
    {"Saverly", 0x39491C, 0x6F8238, 0xF6EDC0, 0xFFFBEA, 0xCFC08F, 0x2C3514, 0xD9B8F5, false},
    {"Zestrel", 0x2C6B1C, 0x6FA525, 0xFFB347, 0xFFFDEB, 0xDCC77F, 0x25400F, 0xFFB02E, false},
    {"Seekrush", 0x14532D, 0x2F8A57, 0xDDEB9B, 0xFFFDF3, 0xC9C79F, 0x173B2A, 0xFFD23F, false},
    {"Chainlet", 0x0B3F4A, 0x1C7A80, 0xF5C15A, 0xFFF8E7, 0xD6B98A, 0x12343A, 0xFFB648, false},
};

Static<std::optional<Theme>> current;
Static<Signal<>> changed;

std::vector<Theme> makeThemes() {
    std::vector<Theme> themes;
    for (const Palette& p : kPalettes)
        themes.push_back({.sky = {Color::hex(p.skyTop), Color::hex(p.skyMiddle), Color::hex(p.horizon)},
                          .scenery = "art/scenery/" + std::string(p.game),
                          .tile = Color::hex(p.tile),
                          .lip = Color::hex(p.lip),
                          .ink = Color::hex(p.ink),
                          .accent = Color::hex(p.accent),
                          .stars = p.stars});
    return themes;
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
    static const std::vector<Theme> themes = makeThemes();
    const auto found = std::ranges::find(kPalettes, game, &Palette::game);
    return themes[found == std::end(kPalettes) ? 0 : found - std::begin(kPalettes)];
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
