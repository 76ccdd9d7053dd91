#pragma once

#include "games/pets/play/Board.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "ui/screens/UIScreenController.h"

namespace engine {
class Label;
}
namespace look {
class Button;
}

namespace Critterkin {

/// The lobby: Play starts a fresh board; the daily challenge shows the board as it stands, where one can be played.
class CTKMainScreen : public UIScreen {
public:
    engine::Ref<look::Button> playButton, dailyChallengeButton;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    void OnPlayButtonClicked();
    void OnDailyChallengeButtonClicked();
};

/// The board's screen.
class CTKGameplayScreen : public UIScreen {
public:
    engine::Ref<engine::Label> curLevelText;

    void Initialize() override {}
};

/// The pets game's answers to the shell.
class CritterkinBehavior : public SingleScreenBehavior {
public:
    /// Back to the board when there is one, else to the lobby.
    void PlayGame() override;
    std::vector<HelpPage> HowToPlayPages() override;
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
};

/// The shelter's pets: the picture, name, kind and rarity of each.
struct PetKind {
    const char* art;
    const char* name;
    CritterkinType type;
    CritterkinRarity rarity;
};
const std::vector<PetKind>& petKinds();

void buildCritterkinScene(engine::Node& scene);

} // namespace Critterkin
