/*
 * Maps the device's locale to a language on offer and applies it to the Localization when it
 * differs from the one last taken from the device. Creation and every resume run the same check
 * through SetupLanguage(), while SetLanguage() applies a language without touching that remembered
 * code. The popup's rows only show what they are given.
 */
#include "core/text/LanguageSelection.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "core/ports/DevicePort.h"
#include "core/text/Localization.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Pattern.h"
#include "engine/widgets/Button.h"

namespace {

/// The language last taken from the device, so that a language the player chose since outlasts a restart.
constexpr const char* kPreviousLanguageKey = "previous_language";

const engine::Pattern& complexPattern() {
    static const engine::Pattern pattern("([a-z]{2})-([A-Z]{2}[A-Z]?)");
    return pattern;
}

} // namespace

void SetLangugeFromOS::onCreate() {
    // A second application object takes its texts down with it.
    if (node().destroying())
        return;
    // Needed before SetupLanguage(), which prefers this component over the global instance.
    localization = node().get<Localization>();
    if (languageSelection)
        languageSelection->setActive(!disableLanguageSelection);
    SetupLanguage();
}

void SetLangugeFromOS::onPause(bool paused) {
    if (!paused)
        SetupLanguage();
}

void SetLangugeFromOS::SetupLanguage() {
    // A device language that is not on offer counts as English.
    const std::string code = checkIfLanguageExists(Port<DevicePort>::get().locale()).value_or("en");
    // The comparison is with the device's last language, not the current one. If "en" was stored
    // and the player then chose "es", a resume on an English device finds "en" again and leaves
    // "es" alone.
    if (code == engine::prefs().getString(kPreviousLanguageKey))
        return;
    engine::prefs().setString(kPreviousLanguageKey, code);
    SetLanguage(code);
}

void SetLangugeFromOS::SetLanguage(const std::string& useLanguage) {
    // Localization reads this same preference when it is created, so the choice takes effect later
    // even if no instance exists now.
    engine::prefs().setString("Language", useLanguage);
    if (Localization* target = localization ? localization.get() : Localization::instance()) {
        target->startingLanguage = useLanguage;
        target->setCurrentLanguage(useLanguage);
        const AppConfigs* configs = App::Configuration();
        // Follows the switch of language, so that the currency names are read from the new table.
        target->setLocalizedCurrency(configs ? configs->storeConfig.CurrencyTheme.MainCurrencyPrettyName
                                             : GameCurrencyTheme{}.MainCurrencyPrettyName);
    }
    Language = useLanguage;
}

std::optional<std::string> SetLangugeFromOS::checkIfLanguageExists(const std::string& locale) const {
    std::string language = locale;
    std::string region;
    if (const auto parts = complexPattern().match(locale)) {
        language = (*parts)[1];
        region = (*parts)[2];
    }
    const Localization* target = localization ? localization.get() : Localization::instance();
    std::optional<std::string> found;
    for (const std::string& name : target ? target->languages : Localization::GetLanguageNames()) {
        const bool complex = complexPattern().matches(name);
        // A name with a region must match in full, a plain one by language alone. The search goes
        // on after a hit, so for "es-MX" both "es" and "es-MX" match and the later in the list
        // wins. A locale that does not fit the pattern is compared whole with the plain names.
        if (complex ? name == language + "-" + region : name == language)
            found = name;
    }
    return found;
}

// Exactly one of the two groups is meant to show, so a row can be set up again with the other
// value of isSolo. Unset references are skipped.
void LanguageSelectToggle::Setup(const std::string& locLanguage, bool isSolo, const engine::Sprite& flag) {
    if (english_only_group)
        english_only_group->setActive(isSolo);
    if (selectable_group)
        selectable_group->setActive(!isSolo);
    for (const engine::Ref<engine::Label>& label : language_texts)
        if (label)
            label->text = locLanguage;
    if (flag)
        for (const engine::Ref<engine::Image>& image : image_flags)
            if (image)
                image->sprite = flag;
}
