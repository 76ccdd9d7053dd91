/*
 * Wraps a JSON object and reads its members as the type that the caller wants, with a default in
 * place of a missing or unsuitable value. The getters go through find and convert what it returns;
 * several do so by way of text, so that a number and its quoted form read alike. setData keeps the
 * rule the rest relies on, that the document is an object. The date functions at the end count
 * seconds from the start of 1970.
 */
#include "core/storage/JsonDictionary.h"

#include "engine/base/Log.h"
#include "engine/values/Text.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quorvane::storage {

namespace {

void logFailure(const std::string& key, std::string_view error) {
    engine::logWarning("Error trying to get property " + key);
    engine::logWarning(error);
}

} // namespace

JsonDictionary::JsonDictionary() {
    // The empty value is no object yet; setData turns it into one.
    setData({});
}

JsonDictionary::JsonDictionary(engine::Json parsedDictionary) {
    setData(std::move(parsedDictionary));
}

void JsonDictionary::setData(engine::Json data) {
    *dataSource = data.is_object() ? std::move(data) : engine::Json::object();
}

void JsonDictionary::Add(const std::string& key, engine::Json value) {
    // Assigning through the brackets would silently replace a member, so a taken key is refused
    // first and its old value stays.
    if (Contains(key))
        throw std::invalid_argument("JsonDictionary: the member " + key + " exists already");
    (*dataSource)[key] = std::move(value);
}

std::vector<std::string> JsonDictionary::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dataSource->items())
        keys.push_back(key);
    return keys;
}

// The result points into the document, so it must not be kept past a setData.
const engine::Json* JsonDictionary::find(const std::string& key) const {
    const auto found = dataSource->find(key);
    return found == dataSource->end() ? nullptr : &*found;
}

// Tries a boolean, then a number, where anything but 0 is true, then a text that parseBool knows.
// A missing member is false without a warning, while null, a list or an object is logged.
bool JsonDictionary::getBool(const std::string& key) const {
    const engine::Json* value = find(key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return engine::asDouble(*value).value_or(0) != 0;
    if (value->is_string())
        if (const auto flag = engine::parseBool(value->get<std::string>()))
            return *flag;
    logFailure(key, "not a flag");
    return false;
}

int JsonDictionary::getInt(const std::string& key, int defaultValue) const {
    const engine::Json* value = find(key);
    if (!value || value->is_null())
        return defaultValue;
    // Both 12 and "12" give 12. 3000000000 is above 2147483647, so it is logged and the default
    // returned.
    if (const auto number = engine::parseInt(engine::toText(*value)))
        return *number;
    logFailure(key, "not a 32-bit integer");
    return defaultValue;
}

float JsonDictionary::getFloat(const std::string& key, float defaultValue) const {
    const engine::Json* value = find(key);
    if (!value)
        return defaultValue;
    // Null becomes an empty result here and so reaches the warning, whereas getInt takes null
    // quietly.
    if (const auto number = value->is_null() ? std::nullopt : engine::parseFloat(engine::toText(*value)))
        return *number;
    logFailure(key, "not a number");
    return defaultValue;
}

engine::Decimal JsonDictionary::getDecimal(const std::string& key, engine::Decimal defaultValue) const {
    const engine::Json* value = find(key);
    if (!value)
        return defaultValue;
    if (const auto number = value->is_null() ? std::nullopt : engine::Decimal::parse(engine::toText(*value)))
        return *number;
    logFailure(key, "not a decimal number");
    return defaultValue;
}

std::string JsonDictionary::getString(const std::string& key, const std::string& defaultValue) const {
    const engine::Json* value = find(key);
    return !value || value->is_null() ? defaultValue : engine::toText(*value);
}

std::string JsonDictionary::getSafeString(const std::string& key, const std::string& defaultValue) const {
    // Asking with an empty default makes a missing member, null and "" look the same, so one test
    // covers all three.
    const std::string text = getString(key, {});
    return text.empty() ? defaultValue : text;
}

const engine::Json* JsonDictionary::getList(const std::string& key) const {
    const engine::Json* value = find(key);
    return value && value->is_array() ? value : nullptr;
}

const engine::Json* JsonDictionary::getDictionary(const std::string& key) const {
    const engine::Json* value = find(key);
    return value && value->is_object() ? value : nullptr;
}

std::optional<JsonDictionary> JsonDictionary::getJsonDictionary(const std::string& key) const {
    const engine::Json* value = find(key);
    if (!value)
        return std::nullopt;
    // The new dictionary holds its own copy. A member that is no object gives an empty dictionary,
    // not an empty optional.
    return JsonDictionary(*value);
}

engine::DateTime JsonDictionary::getDate(const std::string& key) const {
    const engine::Json* value = find(key);
    if (!value || !value->is_string())
        return {};
    // A missing member, one that is no text and a text that can't be parsed all end as the default
    // DateTime.
    return engine::DateTime::parse(value->get<std::string>()).value_or(engine::DateTime());
}

engine::DateTime JsonDictionary::getEpochInUTC(const std::string& key) const {
    // A missing or unreadable member counts as 0 and gives the start of 1970; 86400 gives 2
    // January 1970.
    return UnixTimeZero().addSeconds(getInt(key, 0));
}

std::string JsonDictionary::ToString() const {
    return engine::writeJson(*dataSource);
}

engine::DateTime JsonDictionary::UnixTimeZero() {
    return engine::DateTime(1970, 1, 1);
}

engine::DateTime JsonDictionary::ConvertToUTC(engine::Decimal timestamp) {
    // Multiplied before the cut to a whole number, so parts of a second survive: 1.5 becomes one
    // and a half times kTicksPerSecond.
    const engine::Decimal ticks = timestamp * engine::Decimal(engine::TimeSpan::kTicksPerSecond);
    return UnixTimeZero() + engine::TimeSpan::fromTicks(ticks.toInt64());
}

std::int64_t JsonDictionary::TotalSeconds(engine::DateTime dateTime) {
    // Integer division cuts toward zero: 1.9 seconds after the start of 1970 gives 1, and half a
    // second before it gives 0.
    return (dateTime - UnixTimeZero()).ticks() / engine::TimeSpan::kTicksPerSecond;
}

} // namespace quorvane::storage
