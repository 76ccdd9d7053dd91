#include "ui/screens/SceneDictator.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "ui/screens/UIScreenController.h"

SceneType SceneDictator::GetSceneType() {
    return App::getBehavior()->getSceneType();
}

void SceneDictator::onCreate() {
    const auto report = [this](auto...) {
        if (!OnSceneLoaded.empty())
            OnSceneLoaded.emit(GetSceneType());
    };
    if (!App::getBehavior()->UsesSingleScene())
        engine::sceneLoaded().connect(this, report);
    else if (UIScreenController* screens = UIScreenController::Instance())
        screens->OnSceneChangeComplete.connect(this, report);
}
