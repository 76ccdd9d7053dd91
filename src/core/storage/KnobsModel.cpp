/*
 * Looks a knob up in the preferences first, if its id is special, and otherwise in the model's own
 * default document, then hands it out as an object or null.
 */
#include "core/storage/KnobsModel.h"

#include "core/storage/StorageManager.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorvane::storage {

std::optional<engine::Json> KnobsModel::IsDynamicKnob(const std::string& knobId) {
    const auto& special = StorageManager::RequiredUpdatedKnobs;
    if (std::find(special.begin(), special.end(), knobId) == special.end())
        return std::nullopt;
    return GetDynamicKnob(knobId);
}

std::optional<engine::Json> KnobsModel::GetDynamicKnob(const std::string& knobId) {
    const std::string text = engine::prefs().getString(knobId);
    if (text.empty())
        return std::nullopt;
    // A stored text that cannot be parsed still counts as a copy: the result holds null, so knob()
    // does not fall back to the default document.
    return engine::parseJson(text).value_or(engine::Json());
}

engine::Json KnobsModel::knob(const std::string& id) const {
    const engine::Json value = IsDynamicKnob(id).value_or(engine::member(mainDataSource, id));
    return value.is_object() ? value : engine::Json();
}

JsonDictionary KnobsModel::getUpdatePromptConfiguration() const {
    return JsonDictionary(knob("update_prompt"));
}

std::optional<JsonDictionary> KnobsModel::getWordGameplayKnobs() const {
    if (mainDataSource.is_null())
        return std::nullopt;
    // Without the member, the reader is empty and gives its defaults.
    return JsonDictionary(knob("word_gameplay"));
}

} // namespace quorvane::storage
