#include "ui/look/Screens.h"

#include "core/app/App.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameRegistry.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/draw/Painter.h"
#include "engine/host/Engine.h"
#include "engine/input/Escape.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Files.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "ui/buttons/ActionButtons.h"
#include "ui/coins/Counters.h"
#include "ui/coins/GameSpecificUI.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Ahead.h"
#include "ui/look/Effects.h"
#include "ui/messages/Messages.h"
#include "ui/ports/Popups.h"
#include "ui/windows/PopupFit.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace look {
namespace {

/// Heights above the window's bottom edge at which the sky has its two lower colours.
constexpr float kHorizon = 720, kMidSky = 1130;
constexpr float kThemeFadeSeconds = 0.8f;
constexpr float kLogoWidth = 920;

/// A strip across the window between two heights above its bottom edge; without an upper one, up to the top.
Node& band(Node& parent, std::string name, float from, std::optional<float> to) {
    Node& node = parent.addChild(std::move(name)).stretch({0, -to.value_or(0), 0, from});
    node.anchorMax.set(1, to ? 0 : 1);
    return node;
}

/// Shows the theme's sky and scenery, and fades over to the next theme's.
class Backdrop : public Component {
public:
    void show() {
        const Theme& next = theme();
        if (view && next.sky == shown.sky && next.scenery == shown.scenery)
            return;
        shown = next;
        const Ref<Node> old = view;
        view = node().addChild("View").stretch();
        paint(*view);
        // A theme changed before the last one was ever on screen, as a game's first scene may choose its own as it
        // sets up, shows at once.
        if (old && listsDrawn() == viewMadeAt) {
            old->destroy();
        } else if (old) {
            Group& group = view->add<Group>();
            group.alpha = 0;
            tween(group).alpha(1, kThemeFadeSeconds);
            engine::callLater(old, kThemeFadeSeconds, [old] { old->destroy(); });
        }
        viewMadeAt = listsDrawn();
    }

private:
    void paint(Node& parent) const {
        const auto& [zenith, middle, horizon] = shown.sky;
        // The strips overlap a little, so that no seam opens between them at any scale.
        band(parent, "Ground", 0, kHorizon + 4).add<Image>().tint = horizon;
        band(parent, "LowSky", kHorizon, kMidSky + 4).add<Image>().gradient = engine::Gradient{horizon, middle};
        band(parent, "HighSky", kMidSky, {}).add<Image>().gradient = engine::Gradient{middle, zenith};
        if (shown.stars) {
            Image& stars = band(parent, "Stars", kMidSky, {}).add<Image>(Sprite::load("art/ui/stars"));
            stars.fit = Image::Fit::Tile;
            stars.gradient = engine::Gradient{kWhite.withAlpha(0), kWhite};
        }
        if (!shown.scenery.empty()) {
            Image& scenery = parent.addChild("Scenery").stretch().add<Image>(Sprite::load(shown.scenery));
            scenery.node().anchorMax.set(1, 0);
            scenery.node().pivot = anchor::kBottom;
            scenery.node().sizeDelta.set(1, kCanvasHeight);
            scenery.fit = Image::Fit::Cover;
            scenery.alignment = anchor::kBottom;
            // It fills the window: its drawing may as well begin while the rest of the screen is built. Before the
            // first frame, the start has begun the first screen's already, and one that the first screen replaces as
            // it sets up must not take the threads from it.
            if (listsDrawn() > 0)
                engine::drawAhead(scenery);
        }
    }

    Theme shown;
    Ref<Node> view;
    std::int64_t viewMadeAt = -1;
};

/// Presses the button, when it can be pressed.
std::function<void()> pressing(engine::Button& button) {
    return [pressed = Ref<engine::Button>(&button)] {
        if (pressed && pressed->usable())
            pressed->clicked.emit();
    };
}

/// A row of tiles at a height; those from accentFrom on are in the accent colours.
void logoRow(Node& logo, std::string_view letters, float side, float y, bool lower, std::size_t accentFrom) {
    static constexpr float kTilts[] = {6, -4, 2, -3, 5, -5, 3};
    const float pitch = side * 1.06f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const float tilt = kTilts[(i + (lower ? 1 : 0)) % std::size(kTilts)];
        const float x = (static_cast<float>(i) - static_cast<float>(letters.size() - 1) / 2) * pitch;
        tiltedTile(logo, at(x, y + tilt * 1.6f, Vec2(side)), std::string(1, letters[i]), tilt, i >= accentFrom);
    }
}

Node& decoration(Node& node) {
    node.add<LayoutElement>().ignoreLayout = true;
    return node;
}

Label& ribbon(Node& panel, const Text& title, float width) {
    Slab& band = slab(panel, top(0, 4, {width, 140}), theme().accent, theme().accentLip(), 44, 12);
    decoration(band.node()).name = "Ribbon";
    band.node().setActive(!title.key.empty() || title.isLiteral);
    Label& text = heading(*band.face, {}, title, 62);
    text.node().stretch({32, 0, 32, 0});
    return text;
}

Button& closeButton(Node& root, Node& panel, const PopupOptions& options) {
    const Action close = options.onClose ? options.onClose : [&root] { WGWindow::CloseWindow(root); };
    Button& button = roundButton(panel, {anchor::kTopRight, {-22, -14}, {100, 100}}, icon::kClose, close);
    button.slab->setColors(kAlert, darker(kAlert, 0.3f));
    button.label->color = kWhite;
    decoration(button.node()).name = "Close";
    // Escape closes the popup as its × does, while the × is there.
    root.getOrAdd<EscapeTarget>().close = [press = pressing(button), shown = Ref<Node>(&button.node())] {
        if (shown && shown->activeInTree())
            press();
    };
    button.node().setActive(options.closable);
    return button;
}

} // namespace

void pressOnEscapeWithoutPopups(Button& button) {
    EscapeTarget& target = button.node().getOrAdd<EscapeTarget>();
    target.kind = EscapeTarget::Kind::Screen;
    target.close = pressing(button);
}

void drawBackdropAhead(std::string_view game, Vec2 windowPixels, const std::filesystem::path& dataFolder) {
    const std::optional<WordGames::GameNames> id = WordGames::FindGame(game);
    if (!id)
        return;
    engine::screen::resize(windowPixels);
    engine::setDataFolder(dataFolder);
    // The rectangle of the scenery's node as the backdrop makes it below: across the whole canvas and a unit more, as
    // tall as the canvas's least height, standing on its bottom edge.
    const Vec2 size(engine::screen::canvasSize().x + 1, kCanvasHeight);
    const Vec2 pivot = anchor::kBottom;
    const GameDefinition* definition = findGame(*id);
    const std::string scenery =
        definition && !definition->firstScenery.empty() ? definition->firstScenery : sceneryOf(*id);
    engine::drawAhead(Sprite::load(scenery), Image::Fit::Cover, anchor::kBottom, {-size * pivot, size - size * pivot});
}

Node& backdrop(Node& scene) {
    Node& canvas = addCanvas(scene, "Backdrop", order::kBackdrop);
    Backdrop& backdrop = canvas.add<Backdrop>();
    backdrop.show();
    themeChanged().connect(&backdrop, [&backdrop] { backdrop.show(); });
    return canvas;
}

Node& stage(Node& canvas, std::string name) {
    Node& node = canvas.addChild(std::move(name));
    node.anchorMin = anchor::kBottom;
    node.anchorMax = anchor::kTop;
    node.sizeDelta = {kCanvasWidth, 0};
    node.add<BannerRoom>();
    return node;
}

void BannerRoom::onCreate() {
    apply();
    Port<AdsPort>::get().onAdToggled.connect(this, [this] { apply(); });
}

void BannerRoom::apply() {
    height = std::max(0.0f, Port<AdsPort>::get().bannerHeight());
    node().sizeDelta.set(1, -height);
    node().anchoredPosition.y = height / 2;
}

Node& logo(Node& parent, At where) {
    Node& node = box(parent, "Logo", where.orSize({kLogoWidth, 420}));
    const std::string name = toUpper(WordGames::ToString(App::Game()));
    const std::vector<std::string> rows = logoRows(name, theme().logoBreak);
    if (rows.size() == 1) {
        // The two-tone of the two rows stays: the name's last syllable is in the accent colours.
        const std::size_t accentFrom = logoRows(name, theme().logoBreak, 0).front().size();
        const float side = std::min(node.size().y * 0.42f, node.size().x / 1.06f / static_cast<float>(name.size()));
        logoRow(node, name, side, 0, false, accentFrom);
        return node;
    }
    const std::size_t longest = std::max(rows[0].size(), rows[1].size());
    const float side = std::min(node.size().y * 0.42f, node.size().x / 1.06f / static_cast<float>(longest));
    logoRow(node, rows[0], side, side * 0.6f, false, rows[0].size());
    logoRow(node, rows[1], side, -side * 0.6f, true, 0);
    return node;
}

TweenCoinsText& coinCounter(Node& parent, At where) {
    where = where.orSize(kCoinCounterPlace.size);
    Node& view = parent.addChild("CoinCounter", [&](Node& node) {
        GameSpecificUI::currentGame()->statViewTemplate.build(node);
        node.place(where.anchor, where.offset, where.size);
        if (!hasPopup("WGStore"))
            return;
        node.add<engine::Button>();
        node.add<HitArea>().margin = 16;
        node.add<WGConnectionlessPopupButton>(WGConnectionlessType::STORE);
        Node& plus = box(node, "Plus", right(-38, 0, {58, 58}));
        plus.add<Image>(Sprite::circle(), kGo);
        glyph(plus, sized(46, 46), icon::kAdd, kWhite);
    });
    return *view.get<TweenCoinsText>();
}

TopBar topBar(Node& stage, const char* icon, Action onButton, const Text& title) {
    TopBar bar;
    bar.node = box(stage, "TopBar", top(0, -kTopBarHeight / 2, {kCanvasWidth, kTopBarHeight}));
    bar.button = roundButton(*bar.node, left(100, 0, {112, 112}), icon, std::move(onButton));
    // A bar that leads back, from a level list for one, goes back on Escape too.
    if (std::string_view(icon) == icon::kClose || std::string_view(icon) == icon::kBack)
        pressOnEscapeWithoutPopups(*bar.button);
    bar.title = skyLabel(*bar.node, at(0, 0, {370, 100}), title);
    bar.coins = coinCounter(*bar.node, kCoinCounterPlace);
    return bar;
}

void bareWindow(Node& root, WGWindowBackgroundType background) {
    root.stretch();
    root.getOrAdd<WGWindow>().postOnCloseNotification = false;
    root.getOrAdd<WGWindowSetting>().backgroundType = background;
    root.getOrAdd<WindowTransitionTween>();
}

Popup popup(Node& root, const PopupOptions& options) {
    bareWindow(root, options.background);
    Popup made = popupPanel(root, options);
    made.panel->add<PopupFit>();
    return made;
}

Popup popupPanel(Node& root, const PopupOptions& options) {
    // Behind the panel, so that no paper covers the title.
    if (options.celebrate) {
        rays(root, at(0, 120, {2000, 2000}));
        confetti(root);
    }
    Popup made;
    Node& holder = box(root, "Panel", at(0, -10, options.size));
    made.panel = holder;
    Slab& ground = slab(holder, {}, theme().tile, theme().lip, 60, 18);
    ground.faceImage->blocksInput = true;
    decoration(ground.node()).stretch();
    if (options.size.y == 0) {
        holder.add<LineLayout>(Axis::Vertical, 30.0f).padding = {0, 124, 0, 68};
        holder.add<SizeFitter>(false, true);
    }
    made.title = ribbon(holder, options.title, options.size.x - (options.closable ? 190 : 130));
    made.closeButton = closeButton(root, holder, options);
    return made;
}

GridCoinCollectAnimationInstantiator& coinFlight(Node& root) {
    Node& holder = root.addChild("GridCoinCollectAnimationInstantiator", [](Node& node) {
        node.stretch();
        auto& flight = node.add<GridCoinCollectAnimationInstantiator>();
        flight.statViewParentXfm = box(stage(node), "Counter", kCoinCounterPlace);
    });
    return *holder.get<GridCoinCollectAnimationInstantiator>();
}

void toast(const Text& text, float seconds) {
    if (Toast* view = *Toast::instance) {
        const std::vector<FormatArgument> values(text.values.begin(), text.values.end());
        view->ShowMessage(text.isLiteral ? text.key : formatList(Localization::Localize(text.key), values), seconds);
    }
}

Toast& toastView(Node& parent) {
    Node& view = parent.addChild("Toast", [](Node& node) {
        node.place(anchor::kBottom, {0, 260}, {0, 0});
        node.add<Layer>(order::kToast);
        Group& group = node.add<Group>();
        group.alpha = 0;
        Animator& animator = node.add<Animator>();
        animator.addState("Show", [&group] { return tween(group).alpha(1, 0.25f); });
        animator.addState("Hide", [&group] { return tween(group).alpha(0, 0.4f); });
        animator.addFlag("show", "Show", "Hide");
        Toast& toast = node.add<Toast>();
        toast.backgroundTransform = box(node, "Background", sized(400, 104));
        glass(*toast.backgroundTransform, {}, 52).color.a = 0.94f;
        toast.backgroundTransform->child(0).stretch({-30, 0, -30, 0});
        toast.messageTransform = label(node, sized(920, 104), {}, 42, kWhite).node();
    });
    return *view.get<Toast>();
}

WGGameplayMessage& banner(Node& parent, At where) {
    Node& node = box(parent, "Banner", where.orSize({900, 130}));
    Node& sheet = plate(node, at(0, 0, node.size()), theme().shade(0.92f), 44).node();
    auto& banner = node.add<WGGameplayMessage>();
    banner.message_group = sheet;
    banner.message_canvas_group = sheet.add<Group>();
    banner.message_text = body(sheet, at(0, 0, node.size() - Vec2(64, 16)), {}, 42);
    banner.message_text->color = kWhite;
    sheet.setActive(false);
    return banner;
}

} // namespace look
