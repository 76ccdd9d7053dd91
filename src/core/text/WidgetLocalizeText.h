#pragma once

#include "engine/scene/Component.h"

#include <optional>

/// The base of components that keep a label in the current language. While its key is unknown, the label's own text
/// stands in for the translation.
class WidgetLocalizeComponent : public engine::Component {
public:
    explicit WidgetLocalizeComponent(std::string key = {}, std::vector<std::string> keyParams = {})
        : key(std::move(key)), keyParams(std::move(keyParams)) {}

    std::string key;
    /// Fill the text's {0}, {1} and so on. Call Localize after changing them, or the key.
    std::vector<std::string> keyParams;
    /// The parameters are keys themselves.
    bool localizeKeyParams = false;
    /// Shown in the game's title format.
    bool isTitle = false;

    virtual void Localize();
    /// None for an unknown key.
    std::optional<std::string> getLocalizedValue(const std::string& textKey) const;

protected:
    virtual std::string getCurrentText() const = 0;
    virtual void updateLabel(const std::string& text) = 0;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    std::string mLanguage;
    bool mStarted = false;
    /// The label's own text, and what was last made of it, so that it is never formatted twice.
    std::string ownText;
    std::optional<std::string> shownText;
};

/// Localises the label on its node.
class WidgetLocalizeText : public WidgetLocalizeComponent {
public:
    using WidgetLocalizeComponent::WidgetLocalizeComponent;

protected:
    std::string getCurrentText() const override;
    void updateLabel(const std::string& text) override;
};

/// Every label understands markup, so one class serves both kinds.
using WidgetLocalizeRichText = WidgetLocalizeText;
