/*
 * Keeps values in a sorted map under their keys and records in a second set which keys were
 * altered. The typed setters, setRaw included, end in set, and the typed getters end in get, so
 * the rules on types and changes sit in those two. A key that is in changed but no longer in
 * values stands for a removal. The code here adds to changed and does not empty it.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

template <class T>
T Preferences::get(std::string_view key, T fallback) const {
    const auto found = values.find(key);
    // get_if gives null unless the variant holds exactly T, so a missing key and a value of
    // another type both end in the fallback.
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Preferences::set(std::string_view key, Value value) {
    // Writing an equal value leaves the key unmarked. Variants also compare by held type, so an
    // int 1 over a float 1 counts as a change.
    if (const auto found = values.find(key); found != values.end() && found->second == value)
        return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed.emplace(key);
}

void Preferences::remove(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) {
        // Marked before the erase, because key may be a view of the very string that the erase
        // destroys.
        changed.emplace(key);
        values.erase(found);
    }
}

void Preferences::removeAll() {
    // keys() returns copies, so remove can erase from the map during the loop.
    for (const std::string& key : keys())
        remove(key);
}

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> all;
    for (const auto& [key, value] : values)
        all.push_back(key);
    return all;
}

int Preferences::getInt(std::string_view key, int fallback) const {
    return get(key, fallback);
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const auto found = values.find(key);
    const int* whole = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    // A stored int 3 reads as 3.0f here, while getInt does not read a stored float.
    return whole ? static_cast<float>(*whole) : get(key, fallback);
}

bool Preferences::getBool(std::string_view key, bool fallback) const {
    return get(key, fallback);
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    // T is deduced from the fallback, so the view has to become a std::string, the type the
    // variant holds.
    return get(key, std::string(fallback));
}

std::vector<int> Preferences::getIntArray(std::string_view key) const {
    return get<std::vector<int>>(key, {});
}

std::vector<std::string> Preferences::getStringArray(std::string_view key) const {
    return get<std::vector<std::string>>(key, {});
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

// A NaN is unequal even to itself, so without this replacement set would mark the key again at
// every write of it.
void Preferences::setFloat(std::string_view key, float value) {
    set(key, std::isfinite(value) ? value : 0.0f);
}

void Preferences::setBool(std::string_view key, bool value) {
    set(key, value);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void Preferences::setIntArray(std::string_view key, std::vector<int> value) {
    set(key, std::move(value));
}

void Preferences::setStringArray(std::string_view key, std::vector<std::string> value) {
    set(key, std::move(value));
}

std::optional<Json> Preferences::raw(std::string_view key) const {
    const auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    // Building the Json in place avoids the converting constructors of optional, which are easily
    // confused by a type that converts as freely as Json.
    return std::optional<Json>(std::in_place, std::visit([](const auto& value) { return Json(value); }, found->second));
}

void Preferences::setRaw(std::string_view key, const Json& value) {
    if (value.is_boolean())
        setBool(key, value.get<bool>());
    else if (kindOf(value) == JsonKind::Int)
        setInt(key, value.get<int>());
    else if (value.is_number_float())
        setFloat(key, asFloat(value).value_or(0));
    else if (auto texts = asStrings(value))
        setStringArray(key, std::move(*texts));
    else if (auto numbers = asInts(value))
        setIntArray(key, std::move(*numbers));
    else
        setString(key, toText(value));
}

} // namespace engine
