#pragma once

#include "core/storage/DataModel.h"

namespace quorvane::storage {

/// The server-tuned settings of the running game. A knob is the copy that the server sent last, or else the member of
/// the game's default document. Nothing is cached, so ask again after every server sync.
class KnobsModel : public DefaultModel {
public:
    using DefaultModel::DefaultModel;

    /// The server's copy of a knob, if one is stored; a damaged one is null. The first asks only about special knobs.
    static std::optional<engine::Json> IsDynamicKnob(const std::string& knobId);
    static std::optional<engine::Json> GetDynamicKnob(const std::string& knobId);

    JsonDictionary getUpdatePromptConfiguration() const;
    /// Objects, or null.
    engine::Json getInstallRecapture() const { return knob("installrecapture"); }
    engine::Json getGenericNofications() const { return knob("generic_notifications"); }
    engine::Json getSalesLogic() const { return knob("sales_logic"); }
    /// None when the game has no default document.
    std::optional<JsonDictionary> getWordGameplayKnobs() const;

private:
    engine::Json knob(const std::string& id) const;
};

} // namespace quorvane::storage
