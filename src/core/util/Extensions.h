#pragma once

#include "engine/base/Random.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {
class Graphic;
}

/// Shorthands for moving nodes, and for chance.
struct PluginExtension {
    /// In the world.
    static void SetX(engine::Node& node, float x) { node.setWorldPosition({x, node.worldPosition().y}); }
    static void SetY(engine::Node& node, float y) { node.setWorldPosition({node.worldPosition().x, y}); }
    static void SetPosition2D(engine::Node& node, engine::Vec2 target) { node.setWorldPosition(target); }
    static void SetLocalX(engine::Node& node, float x) { node.setLocalPosition({x, node.localPosition().y}); }
    static void SetLocalY(engine::Node& node, float y) { node.setLocalPosition({node.localPosition().x, y}); }
    static void MoveLocalX(engine::Node& node, float by) { node.anchoredPosition.x += by; }
    static void MoveLocalY(engine::Node& node, float by) { node.anchoredPosition.y += by; }
    static void MoveLocalXY(engine::Node& node, engine::Vec2 by) { node.anchoredPosition += by; }
    static void SetLocalScaleX(engine::Node& node, float x) { node.scale.x = x; }
    static void SetLocalScaleY(engine::Node& node, float y) { node.scale.y = y; }
    static void SetColorAlpha(engine::Graphic& graphic, float alpha);
    /// Turns the node's top towards a world position, and on by the angle.
    static void LookAt2D(engine::Node& node, engine::Vec2 target, float angle = 0);

    static void Times(int count, const std::function<void()>& action);
    /// The number, moved at random by up to delta, or by up to that fraction of itself.
    static float Delta(float number, float delta) { return number + engine::random().range(-delta, delta); }
    static float DeltaPercent(float number, float percent) { return Delta(number, number * percent); }
    /// The same seed gives the same order on every machine.
    template <class List>
    static void Shuffle(List& list, std::optional<int> seed = {}) {
        if (seed)
            engine::Random(static_cast<std::uint64_t>(*seed)).shuffle(list);
        else
            engine::random().shuffle(list);
    }
};

/// Shorthands for a node's children and components, and readers of printed vectors.
struct SceneObjectExtensions {
    template <class T>
    static T& GetOrAddComponent(engine::Node& node) {
        return node.getOrAdd<T>();
    }
    static void DestroyChildren(engine::Node& node) { node.destroyChildren(); }
    /// Their disable hooks also run before this returns.
    static void DestroyChildrenImmediate(engine::Node& node);
    static void SetActiveChildren(engine::Node& node, bool state);
    static int GetChildCountRecursively(const engine::Node& node);

    static engine::Vec2 SetX(engine::Vec2 vector, float x) { return {x, vector.y}; }
    static engine::Vec2 SetY(engine::Vec2 vector, float y) { return {vector.x, y}; }
    /// The numbers of "(1, 2, 3)" or "RGBA(1, 0, 0, 1)"; empty for any other text.
    static std::vector<float> Parse(std::string_view text);
    static std::optional<engine::Vec2> ParseVector2(std::string_view text);
    static std::optional<engine::Color> ParseColor(std::string_view text);
};

struct QuorvaneUtils {
    /// Beyond its end the table goes on in steps like its last one. Throws when it is too short for that.
    static int ExtendIntegerTable(const std::vector<int>& table, int index);
};

/// A filter for the words of the resource "data/objectionables".
struct Objectionable {
    static bool Valid(std::string_view words);
};

/// Settings that the maker's casino games share.
struct SlotsGeneralSettings {
    std::string gameName;
    int reward = 30;
    std::string currencyKey = "credits";
    int adCount = 60;
    std::vector<std::string> testDeviceIds;
};
