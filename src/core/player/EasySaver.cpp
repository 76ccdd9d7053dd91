/*
 * Moves a record's members between memory, the two preference stores and a server payload, driven
 * by a table of rows that point at the fields. Saving picks rows by their soft name and turns all
 * but ints and floats into text; loading reads the same keys back through the same choice of
 * store. The rows hold raw pointers, so the record has to stay where it is while a saver is in
 * use.
 */
#include "core/player/EasySaver.h"

#include "core/util/Overload.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <nlohmann/json.hpp>

namespace {

// Writing and reading both choose the store here, so a key is looked up where it was put.
engine::Preferences& storeOf(const SoftSaved& soft) {
    return soft.secret ? engine::securePrefs() : engine::prefs();
}

/// The fixed text form of a value: the same whatever the device's locale, and read back exactly.
std::string textOf(const SavedMember& member) {
    return std::visit(Overload{
                          [](int* value) { return std::to_string(*value); },
                          [](float* value) { return engine::Decimal::fromFloat(*value).toString(); },
                          [](bool* value) { return std::string(*value ? "True" : "False"); },
                          [](std::string* value) { return *value; },
                          [](engine::Decimal* value) { return value->toString(); },
                          [](engine::DateTime* value) { return value->toString(); },
                          [](const std::function<std::string()>& compute) { return compute(); },
                      },
                      member.value);
}

void write(const SavedMember& member) {
    engine::Preferences& store = storeOf(member.soft);
    const std::string& key = member.soft.serializedName;
    // Ints and floats keep their own type in the store, and readSaved asks for them with getInt
    // and getFloat. A type moved to or from the text branch has to change in both places.
    if (const auto* number = std::get_if<int*>(&member.value))
        store.setInt(key, **number);
    else if (const auto* amount = std::get_if<float*>(&member.value))
        store.setFloat(key, **amount);
    else
        store.setString(key, textOf(member));
}

void readSaved(const SavedMember& member) {
    const engine::Preferences& store = storeOf(member.soft);
    const std::string& key = member.soft.serializedName;
    // A secret that an earlier build kept in the plain store moves into the encrypted one.
    if (member.soft.secret && !store.has(key) && engine::prefs().has(key)) {
        // The raw value is copied before the plain key is removed. With the plain key gone, the
        // next load skips this block.
        if (const std::optional<engine::Json> plain = engine::prefs().raw(key))
            engine::securePrefs().setRaw(key, *plain);
        engine::prefs().remove(key);
        engine::logInfo("Moved " + key + " into the encrypted store");
    }
    // An absent key leaves the field as the caller set it, which is why callers put in defaults
    // before they load.
    if (!store.has(key))
        return;
    const std::string text = store.getString(key);
    // Text that does not parse falls back to the field's present value. A computed row has no
    // field to fill, so its owner reads that key itself, as Player::loadTables does.
    std::visit(Overload{
                   [&](int* value) { *value = store.getInt(key, *value); },
                   [&](float* value) { *value = store.getFloat(key, *value); },
                   [&](bool* value) { *value = engine::parseBool(text).value_or(*value); },
                   [&](std::string* value) { *value = store.getString(key, *value); },
                   [&](engine::Decimal* value) { *value = engine::Decimal::parse(text).value_or(*value); },
                   [&](engine::DateTime* value) { *value = engine::DateTime::parse(text).value_or(*value); },
                   [](const std::function<std::string()>&) {},
               },
               member.value);
}

} // namespace

void MemberSaver::SoftSaveLite() const {
    for (const SavedMember& member : members)
        if (!member.soft.serializedName.empty() && member.soft.highPrioritySave)
            write(member);
}

void MemberSaver::SoftSaveFull() const {
    for (const SavedMember& member : members)
        if (!member.soft.serializedName.empty())
            write(member);
}

void MemberSaver::AddHardSavesToDictionary(engine::Json& dictionary) const {
    // A null or other non-object value is replaced by an empty object, and what it held is lost.
    if (!dictionary.is_object())
        dictionary = engine::Json::object();
    for (const SavedMember& member : members) {
        const std::string& name = member.hard.serializedName;
        if (name.empty())
            continue;
        // The first value under a name stays and the later one is logged and dropped, so the order
        // in which savers fill one payload matters.
        if (dictionary.contains(name)) {
            engine::logError("MemberSaver: the payload has " + name + " already");
            continue;
        }
        // Numbers are sent as text too: a level of 7 goes out as "7".
        dictionary[name] = textOf(member);
    }
}

void MemberSaver::Load() const {
    for (const SavedMember& member : members)
        if (!member.soft.serializedName.empty() && member.soft.loaded)
            readSaved(member);
}
