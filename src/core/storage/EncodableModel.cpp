/*
 * Copies values between a record and a JSON object, led by the list that the record returns from
 * EncodedFields. Each entry points at a member of the record and carries two names, of which the
 * source picks one. Decode writes through the pointers and Encode reads through them, so they must
 * stay valid for the whole call.
 */
#include "core/storage/EncodableModel.h"

#include "core/base/Logger.h"
#include "core/util/Overload.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

namespace {

const char* nameOf(EncodableModel::TemplateModel source) {
    return source == EncodableModel::TemplateModel::Server ? "Server" : "SavedSettings";
}

} // namespace

void EncodableModel::Decode(const engine::Json& json, TemplateModel source) {
    for (const EncodeToSource& mark : EncodedFields()) {
        const std::string& name = source == TemplateModel::Server ? mark.serverName : mark.prefsName;
        // A missing entry is normal and skips just this field; the warning appears only while the
        // logger's flag is on.
        if (!engine::hasMember(json, name)) {
            if (*Logger::EncodableModel)
                engine::logWarning("DECODE WARNING: " + name + " doesn't exist in " + nameOf(source) +
                                   " JsonObject: " + PrettyPrint::printJSON(json));
            continue;
        }
        const engine::Json& value = engine::member(json, name);
        // The pointer type held in the mark picks the branch, and each branch tests the JSON type
        // before it writes. A text "5" therefore leaves an int field unchanged.
        std::visit(Overload{
                       [&](int* field) {
                           if (engine::kindOf(value) == engine::JsonKind::Int)
                               *field = value.get<int>();
                       },
                       [&](float* field) {
                           // Whole numbers pass as well, so 5 fills a float field with 5.0.
                           if (value.is_number())
                               *field = value.get<float>();
                       },
                       [&](bool* field) {
                           if (value.is_boolean())
                               *field = value.get<bool>();
                       },
                       [&](std::string* field) {
                           if (value.is_string())
                               *field = value.get<std::string>();
                       },
                       [&](engine::Decimal* field) {
                           // Goes by way of text, so a number and a text such as "1.25" are both
                           // accepted.
                           if (const auto number = engine::Decimal::parse(engine::toText(value)))
                               *field = *number;
                       },
                       [&](engine::Json* field) {
                           if (value.is_object())
                               *field = value;
                       },
                   },
                   mark.field);
    }
}

engine::Json EncodableModel::Encode(TemplateModel source) {
    engine::Json result = engine::Json::object();
    for (const EncodeToSource& mark : EncodedFields()) {
        const std::string& name = source == TemplateModel::Server ? mark.serverName : mark.prefsName;
        // An empty name keeps the field out of this source's output, so a record can have fields
        // known to one side only.
        if (name.empty())
            continue;
        std::visit([&](const auto* field) { result[name] = *field; }, mark.field);
    }
    return result;
}
