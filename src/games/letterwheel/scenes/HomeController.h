#pragma once

#include "games/letterwheel/play/MainController.h"

class ExtraProgress;

/// The lobby's controller: it keeps the chapter card and the play button in step with the player's level.
class HomeController : public BaseController {
public:
    static constexpr int PLAY = 0, SETTINGS = 1;

    engine::Ref<engine::Label> chapterText, playText;
    engine::Ref<ExtraProgress> chapterProgress;

    /// For the dialog kit's buttons.
    void OnClick(int index);

protected:
    void OnStartLogic() override;

private:
    void showPosition();
};
