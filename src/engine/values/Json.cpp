/*
 * Reads text into JSON values, writes them back, and takes typed values out without throwing on a
 * wrong kind. Text passes a depth check and then the parser, and the readers below work on the
 * resulting tree. A failed lookup gives one shared null, which the typed readers turn into
 * nothing, so lookups can be chained and only the last result tested. The integer readers rest on
 * the Decimal one.
 */
#include "engine/values/Json.h"

#include "engine/values/Text.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr int kDeepestNesting = 64;

const Json& nothing() {
    static const Json null;
    return null;
}

/// Copying and printing a value recurse, so depth is bounded before there is a value.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    // Brackets inside quotes do not count, and the character after a backslash is skipped so that
    // an escaped quote does not end the string. 64 opening brackets in a row pass; the 65th ends
    // the loop and refuses the text.
    for (std::size_t i = 0; i < text.size() && depth <= kDeepestNesting; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            i += c == '\\';
        else
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
    return depth > kDeepestNesting;
}

// One unreadable element refuses the whole list: read as integers, [1, "2"] gives 1 and 2, [1,
// "x"] gives nothing, and [] gives an empty list.
template <class Element>
std::optional<std::vector<Element>> listOf(const Json& value, std::optional<Element> (*read)(const Json&)) {
    if (!value.is_array())
        return std::nullopt;
    std::vector<Element> list;
    for (const Json& item : value) {
        auto next = read(item);
        if (!next)
            return std::nullopt;
        list.push_back(std::move(*next));
    }
    return list;
}

} // namespace

JsonBox::JsonBox() = default;
JsonBox::JsonBox(Json first) : value(std::make_unique<Json>(std::move(first))) {}
JsonBox::JsonBox(const JsonBox& other) : value(other.value ? std::make_unique<Json>(*other.value) : nullptr) {}
// Moving and destroying are defined here because the unique_ptr needs the complete Json type,
// which the header only forward declares.
JsonBox::JsonBox(JsonBox&& other) noexcept = default;
JsonBox& JsonBox::operator=(const JsonBox& other) {
    if (this != &other)
        value = other.value ? std::make_unique<Json>(*other.value) : nullptr;
    return *this;
}
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept = default;
JsonBox::~JsonBox() = default;

Json& JsonBox::make() {
    value = std::make_unique<Json>();
    return *value;
}

const Json& JsonBox::null() {
    return nothing();
}

std::optional<Json> parseJson(std::string_view text) {
    if (nestsTooDeep(text))
        return std::nullopt;
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string writeJson(const Json& value, int indent) {
    // The replace handler matters: the default one throws on bytes that are not UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonKind kindOf(const Json& value) {
    if (value.is_number_integer())
        return asInt(value) ? JsonKind::Int : JsonKind::Decimal;
    if (value.is_number_float())
        return JsonKind::Float;
    if (value.is_structured())
        return value.is_array() ? JsonKind::List : JsonKind::Object;
    if (value.is_string())
        return JsonKind::Text;
    return value.is_boolean() ? JsonKind::Bool : JsonKind::Null;
}

const Json& member(const Json& object, std::string_view key) {
    // On anything but an object, find gives end, so a null from an earlier lookup passes through.
    const auto found = object.find(key);
    return found == object.end() ? nothing() : *found;
}

const Json& element(const Json& list, std::size_t index) {
    return list.is_array() && index < list.size() ? list[index] : nothing();
}

bool hasMember(const Json& object, std::string_view key) {
    // True also for a member whose value is null, which member cannot tell from a missing one.
    return object.contains(key);
}

std::optional<int> asInt(const Json& value) {
    const auto number = asInt64(value);
    return number && std::in_range<int>(*number) ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

std::optional<std::int64_t> asInt64(const Json& value) {
    const auto number = asDecimal(value);
    // A fraction does not survive the trip through toInt64: 2.5 is refused, while 2.0 gives 2.
    return number && *number == number->toInt64() ? std::optional(number->toInt64()) : std::nullopt;
}

std::optional<float> asFloat(const Json& value) {
    const auto number = asDouble(value);
    // The range is checked before the cast, which is undefined for a double beyond it. 1e39 gives
    // nothing, and so does a NaN, which fails the comparison.
    const bool fits = number && std::abs(*number) <= std::numeric_limits<float>::max();
    return fits ? std::optional(static_cast<float>(*number)) : std::nullopt;
}

std::optional<double> asDouble(const Json& value) {
    if (value.is_string())
        return parseDouble(value.get_ref<const std::string&>());
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::optional<Decimal> asDecimal(const Json& value) {
    // Unsigned comes first because is_number_integer is true for it too, and reading it as signed
    // would spoil values above 9223372036854775807.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return Decimal::fromDouble(value.get<double>());
    return value.is_string() ? Decimal::parse(value.get_ref<const std::string&>()) : std::nullopt;
}

std::optional<bool> asBool(const Json& value) {
    if (value.is_string())
        return parseBool(value.get_ref<const std::string&>());
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

std::optional<std::string> asString(const Json& value) {
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::optional<std::vector<int>> asInts(const Json& value) {
    return listOf(value, asInt);
}

std::optional<std::vector<std::string>> asStrings(const Json& value) {
    return listOf(value, asString);
}

std::string toText(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_number())
        return asDecimal(value)->toString();
    return value.is_null() ? "" : writeJson(value);
}

void to_json(Json& json, const Decimal& value) {
    json = value == value.toInt64() ? Json(value.toInt64()) : Json(value.toDouble());
}

} // namespace engine
