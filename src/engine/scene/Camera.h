#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// An orthographic view centred on its node. The enabled camera of greatest depth is the one seen; a scene without any
/// is seen as through a default one at the origin.
class Camera : public Component {
public:
    /// The one being seen, if any.
    static Camera* main();
    /// The enabled ones.
    static std::vector<Camera*> all();

    /// Half the view's height in world units. While it is 0 the view is fitted around the design canvas.
    float orthographicSize = 0;
    float depth = 0;

    Rect view() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

/// The window, and the part of the world that it shows.
namespace screen {

/// In pixels.
Vec2 size();
/// For the host: the window has this size from now on.
void resize(Vec2 pixels);
/// The window in canvas units: at least 1080 by 1920.
Vec2 canvasSize();
/// In world units.
Rect view();
/// Pixels here count from the top left.
Vec2 toPixels(Vec2 world);
Vec2 toWorld(Vec2 pixels);
/// Whether the display is kept from sleeping.
void setKeepAwake(bool awake);
bool keepAwake();

} // namespace screen

/// Draws its subtree, and lets it take input, in an order of its own: over everything of a lower order wherever that is
/// in the tree, and free of the masks above it. Equal orders keep the tree's order. Disabled, it has no effect.
class Layer : public Component {
public:
    explicit Layer(int order = 0) : order(order) {}

    int order;
};

/// Makes its node cover the window and measure in canvas units.
class Canvas : public Layer {
public:
    using Layer::Layer;

    /// For the engine: follows the window and the camera.
    void fit();

protected:
    void onCreate() override { fit(); }
    void onEnable() override;
    void onDisable() override;
};

/// For the engine: the canvases that are enabled on active nodes, in the order they were enabled.
const std::vector<Canvas*>& enabledCanvases();

/// Adds a canvas that has its size already, so that a builder can measure it.
Node& addCanvas(Node& parent, std::string name, int order = 0);

/// Settings that a whole subtree inherits. They are independent: a group of alpha 0 still takes input.
class Group : public Component {
public:
    float alpha = 1;
    /// False keeps the widgets from reacting, though they still catch the pointer.
    bool interactable = true;
    /// False lets the pointer through.
    bool blocksInput = true;
    bool ignoreParentGroups = false;
};

/// No group around the node forbids it.
bool interactableInTree(const Node& node);

/// Clips the drawing and the input of its descendants to the upright box around its node.
class Mask : public Component {};

} // namespace engine
