/*
 * Replaces a label's text with the translation of its key, and does so again whenever the language
 * changes or the widget is enabled. The base component decides what to show and remembers both the
 * label's own text and what it showed last; the derived class only reads and writes the label.
 */
#include "core/text/WidgetLocalizeText.h"

#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"

namespace {

std::string titled(const std::string& text) {
    return Localization::Format(GameEcon::titleFormat(), {text});
}

} // namespace

void WidgetLocalizeComponent::Localize() {
    const Localization* localization = Localization::instance();
    // Remembered so that the observer in onCreate() can tell whether this language is already
    // shown.
    mLanguage = localization ? localization->currentLanguage() : "";
    // What this component showed last is not the label's own text, so it is never formatted again.
    if (std::string current = getCurrentText(); !shownText || current != *shownText)
        ownText = std::move(current);
    if (mLanguage.empty() && key.empty())
        key = ownText;

    std::string text;
    // A translation comes first, then the own text with its parameters, then the own text as a
    // title. With none of these the label is left untouched.
    if (std::optional<std::string> value = getLocalizedValue(key))
        text = isTitle ? titled(*value) : *value;
    else if (!keyParams.empty())
        text = isTitle ? titled(Localization::Format(ownText, keyParams)) : Localization::Format(ownText, keyParams);
    else if (isTitle)
        text = titled(ownText);
    else
        return;
    updateLabel(text);
    shownText = std::move(text);
}

std::optional<std::string> WidgetLocalizeComponent::getLocalizedValue(const std::string& textKey) const {
    const std::string value = Localization::Localize(textKey, "");
    // An unknown key comes back as itself, which marks it as missing. An entry whose text equals
    // its key is therefore treated as missing too.
    if (value == textKey)
        return std::nullopt;
    if (keyParams.empty())
        return value;
    // Works on a copy, so that keyParams keep their keys for the next language.
    std::vector<std::string> parameters = keyParams;
    if (localizeKeyParams)
        for (std::string& parameter : parameters)
            parameter = Localization::Localize(parameter, parameter);
    return Localization::Format(value, parameters);
}

void WidgetLocalizeComponent::onCreate() {
    NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] {
        const Localization* localization = Localization::instance();
        if (localization && mLanguage != localization->currentLanguage())
            Localize();
    });
}

void WidgetLocalizeComponent::onEnable() {
    // Enabling before the start does nothing, as onStart() makes the first pass. Later ones catch
    // up with a changed language or label.
    if (mStarted && Localization::instance())
        Localize();
}

void WidgetLocalizeComponent::onStart() {
    mStarted = true;
    if (Localization::instance())
        Localize();
}

std::string WidgetLocalizeText::getCurrentText() const {
    const engine::Label* label = node().get<engine::Label>();
    // Without a label the text reads as empty, and updateLabel() does nothing.
    return label ? label->text : std::string();
}

void WidgetLocalizeText::updateLabel(const std::string& text) {
    if (engine::Label* label = node().get<engine::Label>())
        label->text = text;
}
