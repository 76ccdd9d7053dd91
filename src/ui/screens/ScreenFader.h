#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/draw/Graphic.h"

/// Covers the window while one scene gives way to the next. Its node needs an image.
class ScreenFader : public engine::Component {
public:
    static constexpr float DURATION = 0.37f;
    static inline engine::Static<engine::Ref<ScreenFader>> instance;

    void FadeOut(std::function<void()> onComplete = {});
    void FadeIn(std::function<void()> onComplete = {});
    /// Ignored while a fade or a load is under way.
    void GotoScene(int sceneIndex);

protected:
    void onCreate() override;
    void onSceneLoaded(int index) override;

private:
    void fade(const char* trigger, std::function<void()> onComplete);

    engine::Ref<engine::Image> image;
    bool isFading = false;
    bool isLoadingScene = false;
};

/// A wash of colour over the screen, such as the darkness around a mega hint.
class ScreenOverlay : public MonoSingleton<ScreenOverlay> {
public:
    engine::Ref<engine::Image> screenBlocker;

    void ToggleDarkener(bool state, bool animated = true, float duration = 0.3f);
    void ToggleWhiteout(bool state, bool animated = true, float duration = 0.3f);
    void ChangeColor(engine::Color endColor, bool animated, float duration);
    void SetColor(engine::Color endColor);

protected:
    void onStart() override { SetColor(engine::kClear); }
};

/// Watches the window's size.
class WGScreen : public MonoSingleton<WGScreen> {
public:
    /// At most once a frame.
    engine::Signal<> onScreenSizeChanged;

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    engine::Vec2 lastScreenSize{0, 0};
};
