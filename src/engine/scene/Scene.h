#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Census.h"
#include "engine/scene/Component.h"

namespace engine {

/// A stored object: the name that its copies get, and the function that builds one. Empty when there is none.
struct Template {
    std::string name;
    Builder build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Keeps a builder under a resource path, whose last segment names the copies. A later one replaces an earlier one.
void registerTemplate(std::string path, Builder build);
Template findTemplate(std::string_view path);
/// Those whose path starts with the folder and a slash, sorted by path.
std::vector<Template> templatesIn(std::string_view folder);
/// Builds a copy under the parent, or at the top of the scene. Throws when the template is empty.
Node& instantiate(const Template& stored, Node* parent = nullptr);

/// Adds a node at the top of the scene.
Node& createNode(std::string name);
Node& createNode(std::string name, const Builder& build);

/// The builder adds the scene's top-level nodes to the node it is given. No hook runs until it returns.
void registerScene(int index, std::string name, Builder build);
/// As the next frame begins, destroys every node that does not persist and builds that scene.
void loadScene(int index);
/// -1 before the first scene.
int sceneIndex();
std::string sceneName();
/// Raised with the scene's index, just before the components' onSceneLoaded.
Signal<int>& sceneLoaded();
/// For a scene's builder: the picture that the last scene left stays on screen through the frame that builds this one,
/// which does nothing else, and the next, which starts it and runs as usual; the new scene is first listed in the frame
/// after those. So a scene whose building, start and listing together are more than a frame's work spreads them over
/// three frames, and no half-built scene is shown. The first scene of a run is built, started and listed at once.
void listSceneInNextFrame();

/// The nameless node that holds the top-level ones.
Node& treeRoot();
/// Changes whenever a look-up by type could give another answer.
std::uint64_t treeVersion();

/// The first component of that class in the whole tree, even one whose created hook has not run. Cheap to repeat.
template <class T>
T* findComponent(Search search = Search::Active) {
    struct Answer {
        std::uint64_t version = 0;
        T* found = nullptr;
    };
    static Answer answers[2];
    Answer& answer = answers[search == Search::All];
    if (answer.version != treeVersion())
        answer = {treeVersion(), dynamic_cast<T*>(Census::first(&Census::isA<T>, search))};
    return answer.found;
}

template <class T>
std::vector<T*> findComponents(Search search = Search::Active) {
    return treeRoot().getAllInChildren<T>(search);
}

/// The first active node of that name.
Node* findNode(std::string_view name);

/// Closes the application after this frame, as the window's close button does. A program that must give up logs why
/// and passes its exit status.
void quit(int exitStatus = 0);
/// True from the quit hooks on.
bool quitting();

} // namespace engine
