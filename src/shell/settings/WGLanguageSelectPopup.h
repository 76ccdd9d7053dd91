#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>

namespace engine {
class Label;
class Toggle;
class ToggleGroup;
} // namespace engine

/// Lets the player choose the language of the texts among those on offer. A single language shows alone, chosen.
class WGLanguageSelectPopup : public engine::Component {
public:
    /// Run once when the popup closes, whichever way.
    std::function<void()> Action_OnClose;
    std::string useLanguage;

    void build();

    static std::string FormatNameToKey(const std::string& name) { return name + "_upper"; }
    void OnValueChanged(bool isOn);
    void OnClick_Confirm();
    void OnClick_Close();
    void DoOnCloseAction();

private:
    void GenerateToggleableButton(engine::Node& rows, const std::string& languageName, bool only);
    std::string displayName(const std::string& code) const;
    void OnLocalize();

    std::vector<engine::Ref<engine::Toggle>> toggleButtons;
    std::vector<engine::Ref<engine::Label>> rowLabels;
    std::vector<std::string> languageNames;
    engine::Ref<engine::ToggleGroup> togglesParent;
    engine::Ref<engine::Node> bottom_confirm_group;
    const std::map<std::string, std::string> defaultLanguageNames{{"en_upper", "ENGLISH"}, {"es_upper", "SPANISH"}};
    bool hasInitialized = false;
};
