/*
 * Builds the list of themes from a table of colours and moves the look kit from one theme to
 * another. Both setters end in look::setTheme, and they share one number: the index of the theme
 * on screen, or -1 when it was not picked from the list. Stepping to a neighbour goes through the
 * setter by index.
 */
#include "games/wordsearch/views/WSColorThemeManager.h"

using engine::Color;

namespace {

struct Palette {
    std::uint32_t skyTop, skyMiddle, horizon, accent;
};

/// Forest, then shades of the same walk: lake, meadow, dusk, autumn, orchard, heath, tide, pine and moss.
constexpr Palette kPalettes[] = {
    {0x14532D, 0x2F8A57, 0xDDEB9B, 0xFFD23F}, {0x0E4A5C, 0x1F8A8A, 0xBFEFD9, 0xFFC15E},
    {0x2E5E1A, 0x62A03A, 0xF1F0A8, 0xFFB84D}, {0x2B2F5E, 0x4E6A9E, 0xF2C79B, 0xFFD23F},
    {0x5A2E12, 0xA0592A, 0xF6D58F, 0xFFE066}, {0x3D5A12, 0x8AA32F, 0xF8E7A1, 0xFF9F7A},
    {0x4A2747, 0x8A4F7D, 0xF3C8D6, 0xFFD23F}, {0x123F5A, 0x2E7FA6, 0xCDEEF2, 0xFFC94D},
    {0x0F3B2A, 0x2A6E4F, 0xC9E6B0, 0xFFD86B}, {0x34481B, 0x5E7D2C, 0xE4EBB0, 0xFFCF4A},
};

} // namespace

// Built once, on the first call. Each theme is a copy of the base with only its sky and accent
// replaced.
const std::vector<look::Theme>& WSColorThemeManager::themes() {
    static const std::vector<look::Theme> all = [] {
        std::vector<look::Theme> made;
        const look::Theme& base = look::themeOf("Seekrush");
        for (const Palette& p : kPalettes) {
            look::Theme theme = base;
            theme.sky = {Color::hex(p.skyTop), Color::hex(p.skyMiddle), Color::hex(p.horizon)};
            theme.accent = Color::hex(p.accent);
            made.push_back(theme);
        }
        return made;
    }();
    return all;
}

void WSColorThemeManager::SetThemeByIndex(int index) {
    const int count = static_cast<int>(themes().size());
    // With ten themes, 23 gives 3 and -4 gives 0.
    const int wanted = index < 0 ? 0 : index % count;
    // Asking for the current index again repaints nothing.
    if (wanted == current)
        return;
    current = wanted;
    look::setTheme(themes()[wanted]);
}

void WSColorThemeManager::SetTheme(const look::Theme& theme) {
    // No index matches -1, so the next SetThemeByIndex applies its theme even for index 0.
    current = -1;
    look::setTheme(theme);
}

void WSColorThemeManager::Hack_SetNextTheme(int addToIndex) {
    const int count = static_cast<int>(themes().size());
    // In C++ the remainder of a negative number is negative, hence the second wrap: from 0, a step
    // of -1 gives (-1 + 10) % 10 = 9. A current of -1 counts as 0.
    SetThemeByIndex(((std::max(current, 0) + addToIndex) % count + count) % count);
}
