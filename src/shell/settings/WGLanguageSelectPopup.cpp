/*
 * Lists the languages on offer as a group of switches and applies the chosen one when the player
 * confirms. A switch only changes useLanguage; the preference and the running localization are
 * written in OnClick_Confirm. Closing without confirming therefore leaves the language as it was.
 * The names, switches and labels are kept in lists that share one index.
 */
#include "shell/settings/WGLanguageSelectPopup.h"

#include "core/base/NotificationCenter.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "ui/look/Look.h"

using namespace engine;

void WGLanguageSelectPopup::build() {
    Node& panel = *look::popup(node(), {.title = "language_upper", .onClose = [this] { OnClick_Close(); }}).panel;
    Node& rows = look::column(panel, "Languages", look::sized(720, 0), 16);
    togglesParent = rows.add<ToggleGroup>();
    languageNames = Localization::GetLanguageNames();
    const bool only = languageNames.size() == 1;
    for (const std::string& code : languageNames)
        GenerateToggleableButton(rows, code, only);
    bottom_confirm_group = look::box(panel, "Confirm", look::sized(720, 150));
    look::mainButton(*bottom_confirm_group, look::sized(520, 150), "confirm_upper", [this] { OnClick_Confirm(); })
        .node()
        .name = "Confirm";
    bottom_confirm_group->setActive(!only);
    NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] { OnLocalize(); });
    // Set last, so that switches changing while the rows are built do not count as a choice by the
    // player.
    hasInitialized = true;
}

std::string WGLanguageSelectPopup::displayName(const std::string& code) const {
    // Each language by its own name, whichever is in use, so that a player finds theirs.
    static const std::map<std::string, std::string> ownNames{{"en", "ENGLISH"}, {"es", "ESPAÑOL"}};
    if (const auto own = ownNames.find(code); own != ownNames.end())
        return own->second;
    // For a code such as "fr" the key is "fr_upper"; with no default listed for it, the fallback
    // text is "fr".
    const std::string key = FormatNameToKey(code);
    const auto found = defaultLanguageNames.find(key);
    // A language without a name of its own is shown by its code.
    return Localization::Localize(key, found != defaultLanguageNames.end() ? found->second : code);
}

void WGLanguageSelectPopup::GenerateToggleableButton(Node& rows, const std::string& languageName, bool only) {
    const Localization* localization = Localization::instance();
    const bool on = only || (localization && localization->currentLanguage() == languageName);
    Toggle& toggle = look::toggleRow(rows, {}, look::icon::kLanguage, look::literal(displayName(languageName)), on);
    toggle.node().name = languageName;
    toggle.setGroup(togglesParent);
    toggle.changed.connect(this, [this](bool isOn) { OnValueChanged(isOn); });
    // The starting choice is taken here because OnValueChanged ignores changes until build is
    // done.
    if (on)
        useLanguage = languageName;
    toggleButtons.emplace_back(toggle);
    rowLabels.emplace_back(toggle.node().getInChildren<Label>());
}

void WGLanguageSelectPopup::OnLocalize() {
    // Row i belongs to languageNames[i], so both lists must keep the same order.
    for (std::size_t i = 0; i < rowLabels.size() && i < languageNames.size(); ++i)
        if (rowLabels[i])
            rowLabels[i]->text = displayName(languageNames[i]);
}

void WGLanguageSelectPopup::OnValueChanged(bool isOn) {
    // Changing the choice also turns the former switch off; only the one turned on matters.
    if (!hasInitialized || !isOn)
        return;
    // The signal tells the new state but not which switch sent it, so the one that is on is looked
    // up.
    for (std::size_t i = 0; i < toggleButtons.size(); ++i)
        if (toggleButtons[i] && toggleButtons[i]->isOn()) {
            useLanguage = languageNames[i];
            return;
        }
}

void WGLanguageSelectPopup::OnClick_Confirm() {
    // When no row matched the current language and none was picked, there is nothing to save and
    // the popup just closes.
    if (!useLanguage.empty()) {
        prefs().setString("Language", useLanguage);
        if (Localization* localization = Localization::instance()) {
            localization->startingLanguage = useLanguage;
            localization->setCurrentLanguage(useLanguage);
        }
    }
    DoOnCloseAction();
    WGWindow::CloseWindow(node());
}

void WGLanguageSelectPopup::OnClick_Close() {
    DoOnCloseAction();
    WGWindow::CloseWindow(node());
}

void WGLanguageSelectPopup::DoOnCloseAction() {
    // The action is taken out of the field before it runs, so a second call, even one made from
    // within the action, finds nothing to run.
    if (std::function<void()> action = std::exchange(Action_OnClose, nullptr))
        action();
}
