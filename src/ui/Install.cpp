/*
 * Connects the UI to the rest of the program in two steps. installUi registers what can be looked
 * up without a scene, and addRunRoot builds the one node tree that outlives scene changes. The
 * fader's port searches for the fader at each call, so it can be installed before the tree exists.
 */
#include "ui/Install.h"

#include "core/ports/ScreenFaderPort.h"
#include "engine/scene/Camera.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Screens.h"
#include "ui/messages/WGMessagePopup.h"
#include "ui/ports/Contributions.h"
#include "ui/screens/SceneDictator.h"
#include "ui/screens/ScreenFader.h"
#include "ui/windows/ConnectionlessPopupManager.h"
#include "ui/windows/PrefabsFromFolder.h"
#include "ui/windows/WGWindowBackgroundHandler.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

/// Keeps its node through scene loads.
class RunRoot : public Component {
protected:
    // Persisting here also keeps the component findable, which is how addRunRoot knows that the
    // tree was already built.
    void onCreate() override { node().persist(); }
};

class FaderLink : public ScreenFaderPort {
public:
    // Returns false when there is no fader, so the caller can tell that no scene change was
    // requested.
    bool gotoScene(int index) override {
        ScreenFader* fader = *ScreenFader::instance;
        if (fader)
            fader->GotoScene(index);
        return fader != nullptr;
    }
};

void addWindowManager(Node& root) {
    Node& node = root.addChild("Windows").stretch();
    auto& manager = node.add<WGWindowManager>();
    manager.backgroundHandler = node.addChild("Backgrounds").stretch().add<WGWindowBackgroundHandler>();
    // The handler is built explicitly, right after the manager gets its reference to it.
    manager.backgroundHandler->build();
    manager.prefabsFromFolder = node.addChild("Popups").stretch().add<PrefabsFromFolder>();
    manager.prefabsFromFolder->folder = kPopupFolder;
    manager.prefabsFromFolder->instantiateAllOnAwake = false;
}

void addConnectionless(Node& root) {
    Node& node = root.addChild("Connectionless").stretch();
    auto& loader = node.add<PrefabsFromFolder>();
    loader.folder = kConnectionlessFolder;
    // With this off, the folder's prefabs are not all created at the start.
    loader.instantiateAllOnAwake = false;
    node.add<ConnectionlessPopupManager>();
}

void addFader(Node& root) {
    Node& node = root.addChild("ScreenFader").stretch();
    node.add<Layer>(look::order::kFader);
    node.add<Image>(look::theme().shade(0)).blocksInput = true;
    node.add<ScreenFader>();
}

} // namespace

void installUi() {
    registerPopup<WGMessagePopup>();
    Port<ScreenFaderPort>::install(std::make_unique<FaderLink>());
}

void addRunRoot(Node& scene) {
    if (findComponent<RunRoot>(Search::All))
        return;
    scene.addChild("Run", [](Node& root) {
        root.add<RunRoot>();
        root.add<Canvas>(look::order::kPopups).fit();
        root.addChild("Audio").add<WGAudioController>().build();
        root.addChild("SceneDictator").add<SceneDictator>();
        root.addChild("Screen").add<WGScreen>();
        addWindowManager(root);
        addConnectionless(root);
        look::toastView(root);
        addFader(root);
        // Contributions come last, so their builders run when the shared parts are already in the
        // tree.
        buildContributions(mount::kRun, root);
    });
}
