#pragma once

#include "ui/look/Controls.h"
#include "ui/windows/WGWindow.h"

class GridCoinCollectAnimationInstantiator;
class Toast;
class TweenCoinsText;
class WGGameplayMessage;

namespace look {

/// Draw orders of canvases and layers.
namespace order {
inline constexpr int kBackdrop = -100, kScreen = 0, kOverlay = 50, kPopups = 100, kToast = 200, kFader = 300;
}

/// Adds to a scene a canvas of its own with the theme's sky and scenery. It fills any window and follows the theme.
engine::Node& backdrop(engine::Node& scene);
/// The column in which play happens: 1080 wide, centred, and as tall as the window (1920 or more) above the ad
/// banner, when one is shown.
engine::Node& stage(engine::Node& canvas, std::string name = "Stage");

/// Keeps its node, which spans its parent from bottom to top, clear of the ad banner along the window's bottom.
class BannerRoom : public engine::Component {
public:
    /// In canvas units.
    float reserved() const { return height; }

protected:
    void onCreate() override;

private:
    void apply();
    float height = 0;
};
/// The current game's name in two rows of tiles, about 900 by 420.
engine::Node& logo(engine::Node& parent, At where);

/// The player's balance beside a coin. It follows the wallet, and has a plus that opens the store when there is one.
TweenCoinsText& coinCounter(engine::Node& parent, At where);

inline constexpr float kTopBarHeight = 200;
/// Where the top bar has its coin counter, from the stage's top right corner.
inline constexpr At kCoinCounterPlace{engine::anchor::kTopRight, {-190, -100}, {290, 76}};

struct TopBar {
    engine::Ref<engine::Node> node;
    engine::Ref<Button> button;
    engine::Ref<engine::Label> title;
    engine::Ref<TweenCoinsText> coins;
};
/// Escape presses the button while nothing covers its screen (no popup, dialog or ad), as it does a play screen's pause
/// button and a list's way back.
void pressOnEscapeWithoutPopups(Button& button);

/// Along the top of a stage: a round button, a title and the coin counter.
TopBar topBar(engine::Node& stage, const char* icon, Action onButton, const Text& title = {});

struct PopupOptions {
    Text title;
    /// With a height of 0 the panel stacks its children from the top and grows around them.
    engine::Vec2 size{860, 0};
    /// A close button on the corner; Escape presses it too.
    bool closable = true;
    /// What that button does in place of closing the popup.
    Action onClose;
    /// Rays behind the panel, and confetti.
    bool celebrate = false;
    WGWindowBackgroundType background = WGWindowBackgroundType::DARKEN;
};
struct Popup {
    /// Takes the contents. The ribbon covers its top 80 units.
    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Label> title;
    /// There, but inactive, when the popup is not closable.
    engine::Ref<Button> closeButton;
};
/// Makes a popup of a template's root: its window, setting and transition, and a panel with a title ribbon that keeps
/// within the window above the banner (`PopupFit`).
Popup popup(engine::Node& root, const PopupOptions& options);
/// The panel of a popup alone, with its ribbon, close button and celebration, for an overlay that a screen shows and
/// hides itself rather than a window.
Popup popupPanel(engine::Node& root, const PopupOptions& options);
/// The window, setting and transition alone, for a popup that lays out the whole screen itself.
void bareWindow(engine::Node& root, WGWindowBackgroundType background = WGWindowBackgroundType::DARKEN);
/// Gives a popup the coins that fly into a counter, which lies exactly over the top bar's. Add it last.
GridCoinCollectAnimationInstantiator& coinFlight(engine::Node& root);

/// Shows a line near the bottom of the window, over everything, after those that are waiting.
void toast(const Text& text, float seconds = 2);
/// Builds what toast shows its lines on.
Toast& toastView(engine::Node& parent);
/// A play screen's banner for short messages.
WGGameplayMessage& banner(engine::Node& parent, At where);

} // namespace look
