#pragma once

#include "core/app/AppComponent.h"
#include "core/storage/JsonDictionary.h"
#include "engine/base/Static.h"
#include "engine/scene/Component.h"

/// Tells the player of a newer version in the store, as the server's "update_prompt" knob describes it: the store's
/// version text, which may also say "skip" (never prompt) or "force" (no way to close, and again at every check), and
/// the store link. Each new version text is prompted at most once, unless it is forced.
class UpdatePrompt {
public:
    static constexpr const char* deviceVersionCode = "device_version_code";

    static void Init(const std::optional<quorvane::storage::JsonDictionary>& serverConfiguration);
    /// The first number in the text, such as 1.25 in "1.25 force"; 0 without one.
    static float getNumericVersion(const std::string& versionCode);
    /// The version text names exactly this client version as one of its words.
    static bool namesVersion(const std::string& versionCode, const std::string& clientVersion);
    /// The same for every run.
    static std::int32_t stableHash(const std::string& text);
    static void DebugResetPlayerStatsVersion();

    static inline engine::Static<std::string> versionCode, storeUrl;
};

/// Checks for an update at every server answer.
class UpdatePromptComponent : public AppComponent {
public:
    UpdatePromptComponent(std::string gameName, std::string gameObjectName);

    void onInitialServerUpdate() override { ShowUpdatePrompt(); }
    void onServerUpdate() override { ShowUpdatePrompt(); }
    static void ShowUpdatePrompt();
};

/// The way to the store, closable unless the update is mandatory.
class WGUpdatePromptPopup : public engine::Component {
public:
    void build();
    void Setup(const std::string& url, bool mustUpdate);
    void OnClick_update();
    void OnClick_close();

private:
    engine::Ref<engine::Node> close_button;
    std::string current_url;
};
