#pragma once

#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <variant>
#include <vector>

/// A field of a record, with its names in the server's JSON and in a saved table. A Json field holds a table.
struct EncodeToSource {
    std::variant<int*, float*, bool*, std::string*, engine::Decimal*, engine::Json*> field;
    std::string serverName;
    std::string prefsName;
};

/// The base of records that are filled from a JSON object by the names of their fields.
class EncodableModel {
public:
    enum class TemplateModel { Server, SavedSettings };

    virtual ~EncodableModel() = default;
    /// A field whose entry is missing, or of another type, keeps its value.
    void Decode(const engine::Json& json, TemplateModel source);
    engine::Json Encode(TemplateModel source);

protected:
    virtual std::vector<EncodeToSource> EncodedFields() = 0;
};

template <class TKey, class TValue>
struct SerializableKeyValuePair {
    TKey Key{};
    TValue Value{};
};
