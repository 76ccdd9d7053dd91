#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace look {

inline constexpr float kGlassAlpha = 0.66f;

/// The colours and scenery that make a game, or one chapter of it, recognisable. Every piece of the kit reads them.
struct Theme {
    /// From the top of the window down to the horizon, which lies a little below the middle.
    std::array<engine::Color, 3> sky;
    /// An SVG resource of 3414 by 1920 with a clear sky. It stands on the window's bottom edge and is cropped at the
    /// sides, so its motif belongs in the middle 1080. Empty for a bare sky.
    std::string scenery;
    /// The face of tiles, round buttons and panels, the edge below it, and the text on it.
    engine::Color tile, lip, ink;
    /// Selections, ribbons and progress. Ink must be legible on it.
    engine::Color accent;
    bool stars = false;
    /// Where the logo breaks into two rows when the name does not fit on one; 0 for the kit's own guess.
    int logoBreak = 0;

    bool operator==(const Theme&) const = default;

    engine::Color accentLip() const;
    /// The dark glass behind counters, empty cells and the wheel. At the usual alpha white text stays legible on it
    /// over the palest scenery.
    engine::Color shade(float alpha = kGlassAlpha) const;
    /// Lesser text on a panel.
    engine::Color mutedInk() const;
    /// A hollow in a panel: the ground of a list row or a progress bar.
    engine::Color well() const;
    /// Dark glass made opaque, as it looks over the middle of the sky: the ground of a board that the scenery must not
    /// show through.
    engine::Color card() const;
};

/// Colours that mean the same in every game.
inline constexpr engine::Color kGo = engine::Color::hex(0x178745), kGoLip = engine::Color::hex(0x0C5A2C);
inline constexpr engine::Color kAlert = engine::Color::hex(0xCC3340), kGold = engine::Color::hex(0xFFC933);
/// For confetti and highlighter strokes; ink is legible on each.
inline constexpr std::array kFestive{engine::Color::hex(0xFF9F7A), engine::Color::hex(0x7FD1F0),
                                     engine::Color::hex(0xFFD23F), engine::Color::hex(0x86E3A0),
                                     engine::Color::hex(0xD3B0FF), engine::Color::hex(0xFFA6CB)};

/// The theme set last, or else the current game's own.
const Theme& theme();
/// A game's own theme, from the palette it registers, by its name; the first listed game's for a name that is not
/// listed.
const Theme& themeOf(std::string_view game);
/// Backdrops fade over to it, and whatever is drawn in one of the old theme's colours takes the new one's.
void setTheme(Theme next);
engine::Signal<>& themeChanged();

/// The logo's rows: the whole name when it has at most maxOneLine letters, else split after breakAt letters (when
/// that leaves two letters or more on each side) or at the last syllable the spelling suggests.
std::vector<std::string> logoRows(std::string_view name, int breakAt, std::size_t maxOneLine = 7);
/// The contrast ratio of two opaque colours, from 1 to 21, as the web's accessibility guidelines define it.
float contrast(engine::Color a, engine::Color b);
/// Colour drawn over another with its alpha.
engine::Color over(engine::Color top, engine::Color below);

engine::Color darker(engine::Color color, float amount = 0.25f);
engine::Color lighter(engine::Color color, float amount = 0.25f);

} // namespace look
