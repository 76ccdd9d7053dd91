/*
 * Keeps builders in two maps, templates by path and scenes by index, and puts a set of free
 * functions in front of the current Stage. Nodes are created at once through the root's addChild,
 * while a scene load is only recorded in the Stage, whose runFrame later looks the builder up with
 * findScene.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {

Static<std::map<std::string, Template, std::less<>>> templates;
Static<std::map<int, Template>> scenes;
Static<Signal<int>> loadedSignal;

// Depth first: a match deep under an earlier sibling beats a direct child that comes later. An
// inactive child hides its whole subtree, and the starting node itself is not compared.
Node* findBelow(const Node& node, std::string_view name) {
    for (Node* child : node.children()) {
        if (!child->activeSelf())
            continue;
        if (Node* found = child->name == name ? child : findBelow(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

void registerTemplate(std::string path, Builder build) {
    // "ui/Button" is named "Button"; without a slash, rfind gives npos, which wraps to 0 when 1 is
    // added, so the whole path is the name.
    Template stored{path.substr(path.rfind('/') + 1), std::move(build)};
    templates->insert_or_assign(std::move(path), std::move(stored));
}

Template findTemplate(std::string_view path) {
    const auto found = templates->find(path);
    return found == templates->end() ? Template{} : found->second;
}

std::vector<Template> templatesIn(std::string_view folder) {
    // The slash keeps "ui" from matching "uikit/Button".
    const std::string prefix = std::string(folder) + "/";
    std::vector<Template> found;
    for (const auto& [path, stored] : *templates)
        if (path.starts_with(prefix))
            found.push_back(stored);
    return found;
}

Node& instantiate(const Template& stored, Node* parent) {
    if (!stored)
        throw std::invalid_argument("cannot instantiate an empty template");
    return (parent ? *parent : treeRoot()).addChild(stored.name, stored.build);
}

Node& createNode(std::string name) {
    return treeRoot().addChild(std::move(name));
}

Node& createNode(std::string name, const Builder& build) {
    return treeRoot().addChild(std::move(name), build);
}

void registerScene(int index, std::string name, Builder build) {
    (*scenes)[index] = {std::move(name), std::move(build)};
}

Template findScene(int index) {
    const auto found = scenes->find(index);
    return found == scenes->end() ? Template{} : found->second;
}

void loadScene(int index) {
    // A second request before the next frame replaces the first.
    Stage::current().requestedScene = index;
}

void listSceneInNextFrame() {
    Stage& stage = Stage::current();
    // Ignored outside a scene's builder.
    if (stage.buildingScene)
        stage.listsNextFrame = true;
}

int sceneIndex() {
    return Stage::current().scene;
}

std::string sceneName() {
    return findScene(sceneIndex()).name;
}

Signal<int>& sceneLoaded() {
    return *loadedSignal;
}

Node& treeRoot() {
    return Stage::current().root();
}

std::uint64_t treeVersion() {
    // Creating the Stage calls treeChanged(), so that has to happen before the version is read.
    Stage::current();
    return Stage::version;
}

Node* findNode(std::string_view name) {
    return findBelow(treeRoot(), name);
}

void quit(int exitStatus) {
    auto& status = Stage::current().exitStatus;
    // The first non-zero status stays: 0, then 3, then 5 leaves 3.
    if (status.value_or(0) == 0)
        status = exitStatus;
}

bool quitting() {
    return Stage::current().isQuitting;
}

} // namespace engine
