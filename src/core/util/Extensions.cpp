/*
 * Turns and counts nodes, reads printed vectors, extends number tables and filters words. The
 * functions hold no state between calls, except that the word filter keeps its list after the
 * first use. ParseVector2 and ParseColor both build on Parse, whose empty result they turn into
 * none.
 */
#include "core/util/Extensions.h"

#include "engine/draw/Graphic.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

void PluginExtension::SetColorAlpha(engine::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

// The angle from atan2 starts at the x axis, while a node's top points along y, hence the 90 taken
// off. A target straight above gives 90 - 90 = 0.
void PluginExtension::LookAt2D(engine::Node& node, engine::Vec2 target, float angle) {
    const engine::Vec2 way = target - node.worldPosition();
    node.rotation = std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float> + angle - 90;
}

void PluginExtension::Times(int count, const std::function<void()>& action) {
    for (int time = 0; time < count; ++time)
        action();
}

void SceneObjectExtensions::DestroyChildrenImmediate(engine::Node& node) {
    for (engine::Node* child : node.children()) {
        child->setActive(false);
        child->destroy();
    }
}

void SceneObjectExtensions::SetActiveChildren(engine::Node& node, bool state) {
    for (engine::Node* child : node.children())
        child->setActive(state);
}

// The node itself is not counted: one child with two children of its own makes 3.
int SceneObjectExtensions::GetChildCountRecursively(const engine::Node& node) {
    int count = 0;
    for (const engine::Node* child : node.children())
        count += 1 + GetChildCountRecursively(*child);
    return count;
}

std::vector<float> SceneObjectExtensions::Parse(std::string_view text) {
    if (const auto bracket = text.find('('); bracket != std::string_view::npos)
        text.remove_prefix(bracket);
    if (text.size() < 2)
        return {};
    std::vector<float> numbers;
    for (const std::string& part : engine::split(text.substr(1, text.size() - 2), ',')) {
        const std::optional<float> number = engine::parseFloat(part);
        // One unreadable part voids the whole list, since skipping it would move later numbers
        // into the wrong places.
        if (!number)
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<engine::Vec2> SceneObjectExtensions::ParseVector2(std::string_view text) {
    const std::vector<float> numbers = Parse(text);
    if (numbers.size() < 2)
        return std::nullopt;
    return engine::Vec2(numbers[0], numbers[1]);
}

// Three numbers make an opaque colour; a fourth is the alpha.
std::optional<engine::Color> SceneObjectExtensions::ParseColor(std::string_view text) {
    const std::vector<float> numbers = Parse(text);
    if (numbers.size() < 3)
        return std::nullopt;
    return engine::Color{numbers[0], numbers[1], numbers[2], numbers.size() > 3 ? numbers[3] : 1};
}

// For {10, 20, 35} and index 4 the step is 15, so the result is 35 + 2 * 15 = 65. A negative index
// throws whatever the table's length.
int QuorvaneUtils::ExtendIntegerTable(const std::vector<int>& table, int index) {
    const int length = static_cast<int>(table.size());
    if (index >= 0 && index < length)
        return table[static_cast<std::size_t>(index)];
    if (index < 0 || length < 2)
        throw std::out_of_range("QuorvaneUtils: the table is too short to extend");
    const int last = table.back();
    const int step = last - table[table.size() - 2];
    return last + (index + 1 - length) * step;
}

// The list is read once, on the first call. Blank lines are dropped, because an empty entry would
// be found in any text. Without the resource the list is empty and every text passes.
bool Objectionable::Valid(std::string_view words) {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> read;
        for (std::string& line : engine::split(engine::resources::text("data/objectionables").value_or(""), '\n'))
            if (std::string trimmed = engine::trim(line); !trimmed.empty())
                read.push_back(std::move(trimmed));
        return read;
    }();
    return std::ranges::none_of(lines, [&](const std::string& line) { return engine::contains(words, line); });
}
