/*
 * Keeps the enabled cameras, the enabled canvases and the window's pixel size, and works out from
 * them which part of the world is seen. Cameras and canvases enter and leave their lists in their
 * enable and disable hooks. The view is computed afresh at each call, from the camera that
 * Camera::main picks; toPixels, toWorld and Canvas::fit all build on it.
 */
#include "engine/scene/Camera.h"

#include "engine/base/Static.h"

#include <algorithm>

namespace engine {
namespace {

Static<std::vector<Camera*>> enabledCameras;
Static<std::vector<Canvas*>> canvases;
Static<Vec2> windowPixels{Vec2(540, 960)};
Static<bool> stayAwake;

Vec2 fittedViewSize() {
    return screen::canvasSize() / kCanvasUnitsPerWorldUnit;
}

} // namespace

Camera* Camera::main() {
    // Of equal depths max_element gives the first, so the camera enabled earliest is seen.
    const auto deepest = std::ranges::max_element(*enabledCameras, {}, &Camera::depth);
    return deepest == enabledCameras->end() ? nullptr : *deepest;
}

std::vector<Camera*> Camera::all() {
    return *enabledCameras;
}

Rect Camera::view() const {
    // In a window of 540 by 960 an orthographicSize of 5 shows 5.625 by 10 world units.
    const Vec2 size =
        orthographicSize > 0 ? screen::size() / screen::size().y * 2.0f * orthographicSize : fittedViewSize();
    return Rect::around(node().worldPosition(), size);
}

void Camera::onEnable() {
    enabledCameras->push_back(this);
}

void Camera::onDisable() {
    std::erase(*enabledCameras, this);
}

namespace screen {

Vec2 size() {
    return *windowPixels;
}

void resize(Vec2 pixels) {
    // At least one pixel each way, since canvasSize, Camera::view and toWorld divide by the size.
    if (const Vec2 size = glm::max(pixels, Vec2(1)); size != *windowPixels) {
        windowPixels = size;
        noteLayoutChange();
    }
}

Vec2 canvasSize() {
    // The larger ratio keeps both sides at or above the design size: 1000 by 1000 pixels give 1920
    // by 1920 units.
    return size() * std::max(kCanvasWidth / size().x, kCanvasHeight / size().y);
}

Rect view() {
    const Camera* camera = Camera::main();
    return camera ? camera->view() : Rect::around({0, 0}, fittedViewSize());
}

Vec2 toPixels(Vec2 world) {
    const Rect shown = view();
    return Vec2(world.x - shown.min.x, shown.max.y - world.y) / shown.size() * size();
}

Vec2 toWorld(Vec2 pixels) {
    const Rect shown = view();
    const Vec2 offset = pixels / size() * shown.size();
    return {shown.min.x + offset.x, shown.max.y - offset.y};
}

void setKeepAwake(bool awake) {
    stayAwake = awake;
}

bool keepAwake() {
    return *stayAwake;
}

} // namespace screen

void Canvas::fit() {
    const Rect view = screen::view();
    const Node* parent = node().parent();
    const Transform outer = parent ? parent->worldTransform() : Transform{};
    // A flat parent has no scale to divide by, so the canvas keeps its last placement.
    if (outer.flat())
        return;
    node().place({}, screen::canvasSize()).setWorldPosition(view.center());
    node().scale = Vec2(view.height() / screen::canvasSize().y) / outer.scale();
}

void Canvas::onEnable() {
    canvases->push_back(this);
}

void Canvas::onDisable() {
    std::erase(*canvases, this);
}

const std::vector<Canvas*>& enabledCanvases() {
    return *canvases;
}

Node& addCanvas(Node& parent, std::string name, int order) {
    Node& node = parent.addChild(std::move(name));
    node.add<Canvas>(order).fit();
    return node;
}

bool interactableInTree(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        const Group* group = at->get<Group>();
        if (!group || !group->enabled())
            continue;
        // The nearest enabled group that forbids input or ignores its parents decides; groups
        // above it are not asked.
        if (!group->interactable || group->ignoreParentGroups)
            return group->interactable;
    }
    return true;
}

} // namespace engine
