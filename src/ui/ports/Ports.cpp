/*
 * Keeps three registries that let separate parts of the program plug into the UI: popup templates
 * under their class names, offers under their slots, and node builders under their mount points.
 * Registration only stores a callable. The callable runs later, when a popup is instantiated, when
 * makeOffers() walks the slots, or when buildContributions() fills a node.
 */
#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Log.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

Static<std::map<OfferSlot, Offer>> offers;
// The multimap sorts a mount point's builders by order, and builders with equal orders run in the
// sequence in which they were added.
Static<std::map<std::string, std::multimap<int, Builder>>> contributions;

std::string popupPath(const std::string& type) {
    return kPopupFolder + ("/" + type);
}

} // namespace

void registerPopup(const std::string& type, Builder build) {
    registerTemplate(popupPath(type), [build = std::move(build)](Node& root) {
        // The root is switched off before the builder runs, so nothing that it adds is active in
        // the tree while the popup is half built.
        root.stretch().setActive(false);
        build(root);
    });
}

bool hasPopup(const std::string& type) {
    return static_cast<bool>(findTemplate(popupPath(type)));
}

Node* showPopup(const std::string& type) {
    WGWindowManager* manager = WGWindowManager::Instance();
    if (!manager) {
        logError("There is no window manager to open " + type);
        return nullptr;
    }
    Component* popup = manager->ShowWidgetMonolith(type);
    return popup ? &popup->node() : nullptr;
}

void setOffer(OfferSlot slot, Offer offer) {
    (*offers)[slot] = std::move(offer);
}

void makeOffers(bool fromMinimize) {
    // Every offer that is due joins the queue in the slots' order, which then shows them one after another; the
    // advanced player's offer and a hint tutorial keep the rest for a later pass.
    for (const auto& [slot, offer] : *offers) {
        const bool isTutorial = slot == OfferSlot::HintTutorial;
        // These checks must come before offer() is called, because that call already opens the
        // popup.
        if (!offer || (isTutorial && (fromMinimize || !App::getBehavior()->SupportsHintTutorials())))
            continue;
        if (offer() && (isTutorial || slot == OfferSlot::AdvancedPlayer))
            return;
    }
}

void contribute(const std::string& mountPoint, int order, Builder build) {
    (*contributions)[mountPoint].emplace(order, std::move(build));
}

void buildContributions(const std::string& mountPoint, Node& node) {
    // A mount point without contributions gets an empty entry here, and the node stays as it was.
    for (const auto& [order, build] : (*contributions)[mountPoint])
        build(node);
}
