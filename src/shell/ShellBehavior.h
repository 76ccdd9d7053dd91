#pragma once

#include "core/ports/GameBehavior.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

/// One page of the how-to-play popup.
struct HelpPage {
    /// The localisation key of its text, and the text to show without it.
    std::string key;
    std::string text;
    /// Draws the illustration into a node of 720 by 460 units.
    engine::Builder picture;
};

/// The base of every game's behaviour. It gives the base answers that need screens and scenes, and adds the few
/// questions that only the shell asks.
class ShellBehavior : public GameBehavior {
public:
    /// The running game's behaviour; a stand-in with the base answers when no game is running.
    static ShellBehavior& current();
    /// The number that players see for a chapter of the level files, which count from 0.
    static int ShownChapter(int sourceChapter) { return sourceChapter + 1; }

    void LoadScene(SceneType sceneToLoad) override;
    void PlayGame() override;

    /// A hint tutorial opened or closed. A board that refuses paid hints meanwhile follows this.
    virtual void OnHintDemoChanged(bool /*showing*/) {}
    virtual std::vector<HelpPage> HowToPlayPages() { return {}; }
    /// Starts the level that a server award moved the player to. Returns whether that reloads the scene, which the base
    /// does anywhere but in the lobby.
    virtual bool RestartAwardedLevel();
};
