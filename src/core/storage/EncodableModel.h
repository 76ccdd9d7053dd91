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

/// The base of records that turn into JSON text and back, through their to_json and from_json functions.
template <class T>
struct JsonSerializable {
    std::string Serialize(bool indented) const {
        return engine::Json(static_cast<const T&>(*this)).dump(indented ? 2 : -1);
    }
    /// Throws when the text is not such a record.
    static T Deserialize(const std::string& text) { return engine::Json::parse(text).template get<T>(); }
};

template <class TKey, class TValue>
struct SerializableKeyValuePair {
    TKey Key{};
    TValue Value{};
};
