#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Label;
class Group;
} // namespace engine

namespace debugconsole {

/// One line for testers that fades in over a quarter second, stays for the seconds given and fades out; the latest
/// message replaces the one shown at once and starts its own timing. A tap on it hides it.
class DebugMessageDisplay : public engine::Component, public engine::PressHandler {
public:
    static constexpr float kFadeSeconds = 0.25f;

    /// Does nothing when there is no overlay, as off a test device.
    static void DisplayMessage(const std::string& text, float seconds);
    static DebugMessageDisplay* instance();

    engine::Ref<engine::Label> textMessage;
    engine::Ref<engine::Group> canvasGroup;

    void ShowMessage(const std::string& text, float seconds);
    void HideMessage();
    float alpha() const;
    void onClick(engine::PointerEvent&) override { HideMessage(); }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void fade(float from, float to);

    bool fading = false;
    float fadeFrom = 0, fadeTo = 0, progress = 0;
    /// Time left before the fade out; below 0 none is waiting.
    double holdLeft = -1;
};

/// A page of text for testers, titled, whose text source is asked again every frame while it is open.
class GVCHUDWindow : public engine::Component {
public:
    using Provider = std::function<std::string()>;

    static GVCHUDWindow* instance();
    /// Without a page, as off a test device, nothing happens.
    static void SetupHUD(const std::string& name, Provider provider);

    engine::Ref<engine::Node> uiobject;
    engine::Ref<engine::Label> nfo, title;
    Provider callback;

    void CloseWindow();
    bool open() const;

protected:
    void onCreate() override;
    void onLateFrame() override;
};

/// The simulated date, shown while testers have shifted the app clock.
class GVCDateTimeDisplay : public engine::Component {
public:
    static void UpdateDateTimeDisplay();

    engine::Ref<engine::Node> uiobject;
    engine::Ref<engine::Label> label;

    void update();

protected:
    void onCreate() override;
    void onEnable() override { update(); }
};

/// Builds the three on the console's layer.
void buildDisplays(engine::Node& layer);

} // namespace debugconsole

namespace debugconsole {

/// The testers' windows on the console's layer, each made once by type name and shown again after.
class DebugWindowManager : public engine::Component {
public:
    static DebugWindowManager* instance();
    /// The window's node: made with fill the first time, then cached while it exists; null without a manager.
    static engine::Node* ShowWindow(const std::string& type, const std::function<void(engine::Node& window)>& fill);
    static engine::Node* GetWindow(const std::string& type);

protected:
    void onCreate() override;

private:
    std::map<std::string, engine::Ref<engine::Node>> loadedWindows;
};

} // namespace debugconsole
