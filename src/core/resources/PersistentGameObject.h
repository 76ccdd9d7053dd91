#pragma once

#include "engine/scene/Scene.h"

/// Keeps its node across scene loads. A later copy at the same place in a scene destroys itself.
class PersistentGameObject : public engine::Component {
public:
    /// Keeps the whole top-level node that it is part of.
    bool makeRootPersistent = false;
    /// A node that persists always moves to the top of the tree; this asks for nothing more.
    bool unparentFromRootOnStart = false;

protected:
    void onCreate() override;
};

/// Brings a game's managers in with the first scene that has one, and keeps them across scene loads.
class WGManagerLoader : public engine::Component {
public:
    std::vector<engine::Template> managers;

protected:
    void onCreate() override;
    void onStart() override;
};

/// Marks the node that carries the managers.
class Managers : public engine::Component {};

/// Lists the templates that a scene needs of its game.
class PerGamePrefabLoadList : public engine::Component {
public:
    std::string description, prefabPrefix;
    std::string subPath = "ui";
    std::vector<std::string> prefabList;
};

/// Brings in the template "Monolith", the shared root of the popups about a missing connection, once a run.
class Monolith : public engine::Component {
public:
    static Monolith* Instance();

protected:
    void onCreate() override;
};

/// Asks the word server for levels, once, in the games that have theirs there. Goes in the first scene.
class WGLaunchSceneManager : public engine::Component {
public:
    /// Runs in its first frame.
    std::function<void()> playMenuMusic;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void OnDeferredReady();

    bool doneThisBefore = false;
};
