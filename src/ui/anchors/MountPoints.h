#pragma once

#include "core/base/MonoSingleton.h"

#include <map>

/// A named place to which elements attach themselves. The first one of an id keeps it.
class UIMountPoint : public engine::Component {
public:
    std::string id;

    static UIMountPoint* find(const std::string& id);
    /// Has every waiting element try again.
    void forceMount();

protected:
    void onCreate() override;
    void onStart() override { forceMount(); }
};

/// Moves its node under a mount point, whichever of the two is made first.
class UIAttachToMountPoint : public engine::Component {
public:
    static inline engine::Static<engine::Signal<>> mountPointStart;
    static inline engine::Static<engine::Signal<engine::Node&>> attachToMountAwake, attachToMountStart,
        attachToMountSuccess;

    std::string idToAttachTo;
    bool resetScale = true;
    engine::Vec2 customScale{1, 1};
    bool resetPos = false;
    engine::Vec2 positionOffset{0, 0};

protected:
    void onCreate() override;
    void onStart() override;

private:
    void tryToAttach();

    bool attached = false;
};

/// The scene's named positions, such as the point that flying coins head for.
class TransformPositionManager : public MonoSingleton<TransformPositionManager> {
public:
    using Nodes = std::vector<engine::Ref<engine::Node>>;
    static constexpr const char* baseCoinDestination = "CoinDestination";

    void RegisterPosition(const std::string& name, engine::Node& position) { transforms[name] = position; }
    void RegisterPositions(const std::string& name, Nodes positions) { multiTransforms[name] = std::move(positions); }
    /// All null for an unknown name.
    engine::Node* GetPosition(const std::string& name) const;
    const Nodes* GetPositions(const std::string& name) const;
    engine::Node* GetGameObject(const std::string& name) const { return GetPosition(name); }
    template <class T>
    T* GetTransformComponent(const std::string& name) const {
        const engine::Node* position = GetPosition(name);
        return position ? position->get<T>() : nullptr;
    }

private:
    std::map<std::string, engine::Ref<engine::Node>> transforms;
    std::map<std::string, Nodes> multiTransforms;
};

class RegisterTransformPosition : public engine::Component {
public:
    std::string name;
    /// Its own node when empty.
    engine::Ref<engine::Node> position;

protected:
    void onCreate() override;
};

class RegisterMultipleTransformPositions : public engine::Component {
public:
    std::string name;
    TransformPositionManager::Nodes position;

protected:
    void onCreate() override;
};

/// The first active node with that tag.
engine::Node* findTagged(std::string_view tag);

/// Keeps its node over another one on screen. Without cameras of its own, both are seen through the window's view.
class WorldToScreenSpaceAnchor : public engine::Component {
public:
    engine::Ref<engine::Node> anchorTo;
    /// False follows it every frame.
    bool doOnce = true;
    /// Anchors once more a moment later.
    bool lateUpdateOnce = false;
    bool repeat = false;
    float repeatInterval = 0.5f;
    /// The nodes of the cameras that show the target, and this node.
    engine::Ref<engine::Node> worldCamera, screenCamera;

    void Anchor();

protected:
    void onLateFrame() override;

private:
    bool done = false;
    double lastAnchorTime = 0;
};

/// Points the anchor on its node at tagged nodes.
class WorldToScreenSpaceAnchorByTag : public engine::Component {
public:
    std::string objectTag, worldCameraTag, screenCameraTag;

protected:
    void onStart() override;
};

class SetToPositionOfObjectWithTag : public engine::Component {
public:
    std::string tag;
    bool useWorldToScreenSpaceAnchor = false;
    bool doOnce = true;

protected:
    void onStart() override;
};
