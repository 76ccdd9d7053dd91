#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/motion/Ease.h"

namespace engine {
class Group;
}

/// One full screen of a game that runs in a single scene. Put it on a node that fills the canvas.
class UIScreen : public engine::Component {
public:
    std::string id;
    /// Things outside the canvas that slide along with the screen.
    std::vector<engine::Ref<engine::Node>> worldObjects;
    bool disableWhenOffScreen = true;
    engine::Ref<engine::Group> screenCanvasGroup;

    /// Once, on the controller's first frame.
    virtual void Initialize() {}
    virtual void OnShowing(const std::string& /*data*/) {}
    virtual void OnHiding(bool /*animate*/) {}

    engine::Node& RectT() const { return node(); }
    void SetActive(bool state) { node().setActive(state); }

protected:
    /// A subclass that overrides it must call this one.
    void onCreate() override;
};

/// Slides or fades between the screens of a single-scene game, hides the current one under an exclusive popup, and
/// saves after each change. It shows the screen "main" when the UI is ready.
class UIScreenController : public MonoSingleton<UIScreenController> {
public:
    /// With None no change counts as a transition, so none saves or offers popups.
    enum class TransitionStyle { None, Slide, Fade };
    using Callback = std::function<void()>;

    static constexpr const char *MainScreenId = "main", *GameScreenId = "game", *ChooseLevelScreenId = "chooseLevel";

    TransitionStyle transitionStyle = TransitionStyle::None;
    float transitionDuration = 0.5f;
    engine::Ease easeType = engine::Ease::OutQuad;
    std::vector<engine::Ref<UIScreen>> uiScreens;
    bool allowExclusiveWindows = true;
    /// Not raised by a change without animation.
    engine::Signal<> OnSceneChangeComplete;
    /// From (empty at first), to, and whether the new screen is an overlay.
    engine::Signal<const std::string&, const std::string&, bool> OnSwitchingScreens;

    /// Dropped while another screen is still coming in. An overlay leaves the current screen in place.
    void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
              Callback onTweenFinished = {}, const std::string& data = {});
    void ShowPreviousScreen();
    void HideOverlay(const std::string& id, Callback onTweenFinished = {});
    /// Tells the listeners of a new level on the game screen, as if the screen had changed.
    void RefreshGameScene();
    /// Null, with an error logged, for an unknown id.
    UIScreen* GetScreen(const std::string& id) const;

    std::string CurrentScreenId() const;
    const std::string& previousUIScreenID() const { return previousId; }
    void setPreviousUIScreenID(std::string id) { previousId = std::move(id); }
    bool IsAnimating() const { return isAnimating; }
    static float WorldWidth();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void hideScreen(UIScreen& screen, bool animate, bool back, Callback done = {});
    void showScreen(UIScreen& screen, bool animate, bool back, Callback done, const std::string& data);
    /// The ends are in screen widths.
    void move(UIScreen& screen, float from, float to, bool animate, Callback done);
    void fade(UIScreen& screen, float toAlpha, bool animate, Callback done);
    void completeTransition(const Callback& done);
    void fadeCurrentScreen(bool invisible);
    void OnMonolithWindowOpened(bool exclusive);
    void OnMonolithWindowClosed();
    void OnScreenChangeSavePlayerData();

    engine::Ref<UIScreen> currentUIScreen;
    std::string previousId = MainScreenId;
    bool isAnimating = false;
    bool exclusiveWindowShowing = false;
    bool isCurrentScreenInvisible = false;
    bool isSceneChangeFadeOut = false;
};
