#pragma once

#include "core/config/GameNames.h"
#include "engine/scene/Component.h"

/// The boot component. It selects the build's game, creates that game's application object and removes itself. When
/// the selector or the game's template is missing it says so and ends the program with a failure.
class AppLoader : public engine::Component {
public:
    /// A game that is given here runs in place of the build's.
    explicit AppLoader(std::optional<WordGames::GameNames> game = {}) : chosen(game) {}

    /// Where a game's application template is registered.
    static std::string TemplatePath(WordGames::GameNames game);

protected:
    void onCreate() override;

private:
    bool LoadNameAndConfig();

    std::optional<WordGames::GameNames> chosen;
};

/// Chooses the game, lets it register its scenes, and creates its application object, so that the player, the
/// configuration and the texts are there before any scene is built. Call it once the layers and the games are
/// installed. A game that is given runs in place of the build's. False when the application cannot start: the reason is
/// logged, and the program ends with a failure.
bool bootApplication(std::optional<WordGames::GameNames> game = {});
