#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <optional>

class Localization;
namespace engine {
class Image;
class Label;
class Toggle;
} // namespace engine

/// Follows the device's language, at the start and on every resume. A language that the player chose stays, across
/// restarts too, until the device's own changes. Goes on the node of the Localization.
class SetLangugeFromOS : public engine::Component {
public:
    bool disableLanguageSelection = false;
    /// The way into the language popup, which is hidden while language selection is disabled.
    engine::Ref<engine::Node> languageSelection;
    std::string Language = "en";

    void SetupLanguage();
    void SetLanguage(const std::string& useLanguage);
    /// The language on offer that serves a locale such as "es-MX".
    std::optional<std::string> checkIfLanguageExists(const std::string& locale) const;

protected:
    void onCreate() override;
    void onPause(bool paused) override;

private:
    engine::Ref<Localization> localization;
};

/// One row of the language popup.
class LanguageSelectToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Node> english_only_group;
    engine::Ref<engine::Node> selectable_group;
    std::vector<engine::Ref<engine::Label>> language_texts;
    std::vector<engine::Ref<engine::Image>> image_flags;

    /// A solo row stands for the only language there is. An empty flag leaves the images alone.
    void Setup(const std::string& locLanguage, bool isSolo, const engine::Sprite& flag = {});
};
