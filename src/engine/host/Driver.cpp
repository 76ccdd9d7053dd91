/*
 * Plays the engine for a script, one frame at a time. The input methods queue an event and then
 * run a frame to handle it, while `see` reads the scene back as labels and buttons, with where
 * each lies and whether a press would reach it. Frames pass through `frames` or `inputFrame`,
 * which report their time to different hooks; both can wait for the workers first, outside the
 * measured time, and neither steps a paused or closed engine. `shot` paints the engine's current
 * draw list in software, so it needs no window.
 */
#include "engine/host/Driver.h"

#include "engine/base/Jobs.h"
#include "engine/draw/Art.h"
#include "engine/draw/Label.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/RichText.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Visible.h"
#include "engine/widgets/Button.h"

#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

/// What runs beside the frames: each frame of a scripted run begins once it is done, so that the run repeats exactly.
void awaitWorkers() {
    awaitJobs();
    awaitDrawingsAhead();
}

// Alpha under which a thing counts as unseen: 0.04 is left out, 0.05 stays.
constexpr float kFaintest = 0.05f;

// Walks from the node up to the root, so its own components come first, and a class met twice is
// listed twice. Names are worked out once for each type and kept.
std::vector<std::string> componentNames(const Node* node) {
    static std::unordered_map<std::type_index, std::string> known;
    std::vector<std::string> names;
    for (; node; node = node->parent()) {
        for (const auto& component : node->components()) {
            std::string& name = known[typeid(*component)];
            if (name.empty()) {
                name = typeName(typeid(*component));
                // The search runs backwards from the first `<`, so that a scope inside template
                // arguments is not mistaken for the class's own: in `a::Box<b::C>` it finds the
                // `::` at 1, and erasing 3 characters leaves `Box<b::C>`. Without a `<`, it starts
                // from the end.
                if (const auto scope = name.rfind("::", name.find('<')); scope != name.npos)
                    name.erase(0, scope + 2);
            }
            names.push_back(name);
        }
    }
    return names;
}

/// What a press at the point would reach instead of the node, or what it is part of, or something under it; none when
/// it reaches them.
std::optional<std::size_t> coverOf(const std::vector<VisibleNode>& visible, std::size_t index, Vec2 point,
                                   bool isButton) {
    const Node& node = *visible[index].node;
    // A button that takes no input is reported as its own cover, even when nothing lies over it.
    if (isButton && (!visible[index].takesInput || !interactableInTree(node)))
        return index;
    // Later entries lie above earlier ones, so the walk goes from the top down and the first node
    // to catch the point decides.
    for (std::size_t above = visible.size() - 1; above > index; --above)
        if (const Node& other = *visible[above].node; input::catches(visible[above], point)) {
            // A label's own input may be taken by a handler laid over it, as a letter's is by its wheel.
            if (other.isInside(node) || node.isInside(other) ||
                (!isButton && other.get<DragHandler>() && visible[above].order == visible[index].order))
                return std::nullopt;
            return above;
        }
    return std::nullopt;
}

/// Whether the drawn text stays within its label's rectangle, give or take a rounding.
bool textFits(const Label& label) {
    constexpr float kSlack = 2;
    const Rect box = label.node().rect();
    const Rect text = label.textRect();
    // The blank leading under the last line holds no ink, and the label fits its text without it.
    const float leading = (kLineHeight - 1) * label.shownFontSize();
    // Each edge may overshoot by the leading, but the height check grants it only once. With a
    // leading of 6 and a box from 0 to 20, text from -6 to 26 passes both edges, yet 32 - 6 = 26
    // is more than 22, so it does not fit.
    return text.min.x >= box.min.x - kSlack && text.max.x <= box.max.x + kSlack &&
           text.min.y >= box.min.y - kSlack - leading && text.max.y <= box.max.y + kSlack + leading &&
           text.height() - leading <= box.height() + kSlack;
}

} // namespace

bool Driver::Item::has(std::string_view component) const {
    return std::ranges::find(components, component) != components.end();
}

// The engine's state is checked before every frame, so a step that closes it ends the run early.
void Driver::frames(int count) {
    for (int i = 0; i < count && !engine.paused() && !engine.closed(); ++i) {
        if (waitsForJobs)
            awaitWorkers();
        const auto began = std::chrono::steady_clock::now();
        engine.step();
        if (draws)
            engine.draw();
        if (timedFrame)
            timedFrame(std::chrono::steady_clock::now() - began);
    }
}

// Without its own hook, the frame goes through `frames` and is reported to `timedFrame` if that is
// set. While paused or closed, no frame runs for the queued event.
void Driver::inputFrame() {
    if (!timedInputFrame || engine.paused() || engine.closed())
        return frames(1);
    if (waitsForJobs)
        awaitWorkers();
    const auto began = std::chrono::steady_clock::now();
    engine.step();
    if (draws)
        engine.draw();
    timedInputFrame(std::chrono::steady_clock::now() - began);
}

void Driver::wait(double seconds) {
    // Sixty frames make a second, rounded to the nearest: 0.5 gives 30, 0.01 gives one and 0.005
    // gives none.
    frames(static_cast<int>(std::lround(seconds * 60)));
}

bool Driver::waitUntil(const std::function<bool()>& condition, double mostSeconds) {
    // The condition is tested before the first frame and again after the last, so 10 seconds allow
    // 600 frames and 601 tests, and 0 seconds still one test. The count falls even when a paused
    // engine runs nothing, so the loop ends.
    for (int left = static_cast<int>(mostSeconds * 60); !condition(); frames(1))
        if (left-- <= 0)
            return false;
    return true;
}

void Driver::press(Vec2 pixels) {
    input::queuePress(pixels);
    inputFrame();
}

void Driver::move(Vec2 pixels) {
    input::queueMove(pixels);
    inputFrame();
}

void Driver::release() {
    input::queueRelease();
    inputFrame();
}

void Driver::wheel(Vec2 pixels, float notches) {
    input::queueWheel(pixels, notches);
    inputFrame();
}

void Driver::key(const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN)
        throw std::invalid_argument("there is no key named " + name);
    // SDL's own spelling is queued, whatever case the caller used: both `a` and `A` queue the key
    // `A`.
    input::queueKey(SDL_GetKeyName(code));
    // SDL's codes for printable ASCII keys are the characters themselves, so `a` also types "a",
    // while Return or F1 types an empty text. The single frame is run by `type`, so key and text
    // are queued for the same one.
    type(code >= ' ' && code <= '~' ? std::string(1, static_cast<char>(code)) : "");
}

void Driver::type(const std::string& text) {
    input::queueText(text);
    inputFrame();
}

void Driver::resize(Vec2 pixels) {
    screen::resize(pixels);
    frames(1);
}

void Driver::tap(Vec2 pixels) {
    swipe({pixels});
}

void Driver::swipe(const std::vector<Vec2>& points) {
    // An empty list throws here, before anything is queued. Otherwise n points take n + 1 frames,
    // the last for the release.
    press(points.at(0));
    for (std::size_t i = 1; i < points.size(); ++i)
        move(points[i]);
    release();
}

void Driver::pause() {
    engine.setPaused(true);
}

void Driver::resume() {
    engine.setPaused(false);
}

std::vector<Driver::Item> Driver::see(bool beyondWindow) const {
    std::vector<VisibleNode> visible;
    listVisible(visible);
    std::vector<Item> items;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const VisibleNode& entry = visible[i];
        const auto* widget = entry.node->get<Widget>();
        // Any running widget counts as a button. A label on a node of its own beneath it is an
        // entry too, so one button can yield two items.
        const bool isButton = widget && widget->running();
        const Label* label = isButton ? entry.node->getInChildren<Label>() : entry.node->get<Label>();
        const std::string text = label && label->running() ? label->plainText() : "";
        // A button stays without text, a label does not. Past this check a non-button surely has a
        // running label, which the next lines rely on.
        if (entry.alpha < kFaintest || entry.world.flat() ||
            (!isButton && (text.empty() || label->color.a < kFaintest)))
            continue;
        const Rect box = entry.world.apply(isButton ? entry.rect : label->textRect());
        const bool inWindow = screen::view().contains(box.center());
        const std::optional<std::size_t> cover = coverOf(visible, i, box.center(), isButton);
        const Graphic* coverLook = cover ? visible[*cover].node->get<Graphic>() : nullptr;
        // The centre must lie inside both the clip and the window. With `beyondWindow`, a centre
        // outside the window also passes if its clip, where it has one, contains it, so what a
        // list has scrolled out of its clip stays hidden.
        if (!entry.clip.value_or(screen::view()).intersection(screen::view()).contains(box.center()) &&
            !(beyondWindow && !inWindow && (!entry.clip || entry.clip->contains(box.center()))))
            continue;
        // The box's upper left in the world is its least x and greatest y, which becomes the least
        // corner in pixels, where y grows downwards.
        items.push_back({entry.node->path(),
                         text,
                         {screen::toPixels({box.min.x, box.max.y}), screen::toPixels({box.max.x, box.min.y})},
                         isButton,
                         !cover,
                         componentNames(entry.node),
                         inWindow,
                         !label || !label->running() || textFits(*label),
                         cover ? visible[*cover].node->path() : "",
                         coverLook && coverLook->blocksInput});
    }
    return items;
}

void Driver::shot(const std::filesystem::path& file) {
    // With drawing off, the frames have built no list, so it is brought up to date here.
    if (!draws)
        engine.draw();
    const Vec2 size = screen::size();
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                         SDL_PIXELFORMAT_XRGB8888));
    Renderer renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    renderer.render(engine.drawList());
    // SDL may hold drawing commands back in a batch; the surface's pixels are read directly next,
    // so they must be carried out first.
    SDL_RenderFlush(renderer.get());
    const Surface opaque(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (pictureLibrary().savePng(opaque.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

Vec2 pixelCenter(const Node& node) {
    return screen::toPixels(node.worldRect().center());
}

} // namespace engine
