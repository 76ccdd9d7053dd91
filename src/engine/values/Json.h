#pragma once

#include "engine/values/Decimal.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// JSON values, and readers that never throw, for input that may be damaged or hostile. Include <nlohmann/json.hpp> to
/// build or walk a value.
///
///     int level = asInt(member(member(reply, "user"), "level")).value_or(0);
namespace engine {

/// Objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

/// A JSON value kept by a class whose header should not need the library: it copies as the value does, and starts
/// null, as one that was moved from is. Read and change the value through * and ->.
class JsonBox {
public:
    JsonBox();
    JsonBox(Json value);
    JsonBox(const JsonBox& other);
    JsonBox(JsonBox&& other) noexcept;
    JsonBox& operator=(const JsonBox& other);
    JsonBox& operator=(JsonBox&& other) noexcept;
    ~JsonBox();

    Json& operator*() {
        if (!value)
            return make();
        return *value;
    }
    const Json& operator*() const {
        if (!value)
            return null();
        return *value;
    }
    Json* operator->() { return &**this; }
    const Json* operator->() const { return &**this; }

private:
    Json& make();
    static const Json& null();

    /// Empty for null.
    std::unique_ptr<Json> value;
};

/// Nothing for text that is not JSON, or that nests more than 64 deep.
std::optional<Json> parseJson(std::string_view text);
/// On one line, unless an indent is given. Bytes that are not UTF-8 are replaced.
std::string writeJson(const Json& value, int indent = -1);

/// A number without a point is an Int, or a Decimal when it does not fit 32 bits; one with a point is a Float.
enum class JsonKind { Null, Bool, Int, Decimal, Float, Text, List, Object };
JsonKind kindOf(const Json& value);

/// A null value when there is no such member or element, or the container is of another kind.
const Json& member(const Json& object, std::string_view key);
const Json& element(const Json& list, std::size_t index);
bool hasMember(const Json& object, std::string_view key);

/// Numbers are read from a number or from a text that holds one. The integer readers refuse a fraction.
std::optional<int> asInt(const Json& value);
std::optional<std::int64_t> asInt64(const Json& value);
std::optional<float> asFloat(const Json& value);
std::optional<double> asDouble(const Json& value);
std::optional<Decimal> asDecimal(const Json& value);
/// From a boolean, or the text "true" or "false" in any case.
std::optional<bool> asBool(const Json& value);
/// From a text only.
std::optional<std::string> asString(const Json& value);
/// Nothing unless the value is a list and every element can be read.
std::optional<std::vector<int>> asInts(const Json& value);
std::optional<std::vector<std::string>> asStrings(const Json& value);

/// Any value as text: a text without quotes, "True" or "False", "" for null, and JSON for the rest.
std::string toText(const Json& value);

/// Lets a Decimal be assigned to a Json; a whole one becomes an integer.
void to_json(Json& json, const Decimal& value);

} // namespace engine
