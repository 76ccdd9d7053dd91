/*
 * Lets nodes find their place by id, name or tag instead of by direct reference. Mount points
 * enter a shared dictionary, and a shared signal makes waiting elements look there again, so
 * either side may be created first. The anchors turn a target's place in one camera's view into
 * the same relative place in another.
 */
#include "ui/anchors/MountPoints.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

constexpr float kLateAnchorSeconds = 0.2f;

Static<std::map<std::string, Ref<UIMountPoint>>> mountPointDictionary;

Node* findTaggedBelow(const Node& parent, std::string_view tag) {
    // Depth first, with a child tested before its own descendants. An inactive child hides its
    // whole subtree from the search.
    for (Node* child : parent.children())
        if (child->activeSelf())
            if (Node* found = child->tag == tag ? child : findTaggedBelow(*child, tag))
                return found;
    return nullptr;
}

Rect viewOf(const Node* cameraNode) {
    const Camera* camera = cameraNode ? cameraNode->get<Camera>() : nullptr;
    return camera ? camera->view() : screen::view();
}

} // namespace

UIMountPoint* UIMountPoint::find(const std::string& id) {
    // Looking up an unknown id leaves a null entry behind, which is why onCreate tests the value
    // and not whether the key exists.
    return (*mountPointDictionary)[id];
}

void UIMountPoint::onCreate() {
    if (!find(id))
        (*mountPointDictionary)[id] = this;
}

void UIMountPoint::forceMount() {
    UIAttachToMountPoint::mountPointStart->emit();
}

void UIAttachToMountPoint::onCreate() {
    // Connected before the first try, because a successful try disconnects; the other order would
    // leave an attached element connected.
    mountPointStart->connect(this, [this] { tryToAttach(); });
    attachToMountAwake->emit(node());
    tryToAttach();
}

void UIAttachToMountPoint::onStart() {
    attachToMountStart->emit(node());
    tryToAttach();
}

void UIAttachToMountPoint::tryToAttach() {
    const UIMountPoint* point = UIMountPoint::find(idToAttachTo);
    // The flag is set only once a point is found, so a failed try can be repeated and a successful
    // one cannot.
    if (!point || std::exchange(attached, true))
        return;
    node().setParent(&point->node());
    if (resetScale)
        node().scale = customScale;
    if (resetPos)
        node().setLocalPosition(positionOffset);
    mountPointStart->disconnect(this);
    attachToMountSuccess->emit(node());
}

Node* TransformPositionManager::GetPosition(const std::string& name) const {
    return transforms.contains(name) ? transforms.at(name).get() : nullptr;
}

const TransformPositionManager::Nodes* TransformPositionManager::GetPositions(const std::string& name) const {
    return multiTransforms.contains(name) ? &multiTransforms.at(name) : nullptr;
}

void RegisterTransformPosition::onCreate() {
    if (auto* manager = TransformPositionManager::Instance(); manager && !name.empty())
        manager->RegisterPosition(name, position ? *position : node());
}

void RegisterMultipleTransformPositions::onCreate() {
    // Without a manager nothing is registered and nothing retries, so the manager has to exist
    // first.
    if (auto* manager = TransformPositionManager::Instance(); manager && !name.empty())
        manager->RegisterPositions(name, position);
}

Node* findTagged(std::string_view tag) {
    return findTaggedBelow(treeRoot(), tag);
}

void WorldToScreenSpaceAnchor::Anchor() {
    lastAnchorTime = clock::now();
    if (!anchorTo)
        return;
    const Rect from = viewOf(worldCamera);
    const Rect to = viewOf(screenCamera);
    // Keeps the fraction of the view: a target at 2 in a view from 0 to 8 lies a quarter across,
    // and lands at 200 in a view from 100 to 500.
    node().setWorldPosition(to.min + (anchorTo->worldPosition() - from.min) / from.size() * to.size());
}

void WorldToScreenSpaceAnchor::onLateFrame() {
    if (!done || doOnce || (repeat && clock::now() > lastAnchorTime + repeatInterval))
        Anchor();
    // The exchange stands first so that doOnce is cleared even when done is already true. With
    // doOnce false from the start, done stays false and every frame anchors; setting doOnce later
    // gives one more pass and ends the following.
    done = std::exchange(doOnce, false) || done;
    if (std::exchange(lateUpdateOnce, false))
        callLater(kLateAnchorSeconds, [this] { Anchor(); });
}

void WorldToScreenSpaceAnchorByTag::onStart() {
    auto* follower = node().get<WorldToScreenSpaceAnchor>();
    if (!follower || objectTag.empty())
        return;
    if (Node* target = findTagged(objectTag))
        follower->anchorTo = target;
    else
        logError("WorldToScreenSpaceAnchorByTag: Coudn't find object with tag " + objectTag);
    // A tag that finds nothing sets the camera to null, and Anchor then uses the window's view.
    if (!worldCameraTag.empty())
        follower->worldCamera = findTagged(worldCameraTag);
    if (!screenCameraTag.empty())
        follower->screenCamera = findTagged(screenCameraTag);
    follower->Anchor();
}

void SetToPositionOfObjectWithTag::onStart() {
    Node* target = findTagged(tag);
    if (!target)
        return logError("Could not find object with tag " + tag);
    if (!useWorldToScreenSpaceAnchor)
        return node().setWorldPosition(target->worldPosition());
    auto& follower = node().add<WorldToScreenSpaceAnchor>();
    follower.anchorTo = target;
    follower.doOnce = doOnce;
}
