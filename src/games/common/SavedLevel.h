#pragma once

#include "engine/values/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

/// Why a saved record cannot be used, for the one log line that sets it aside.
struct SavedLevelDamage {
    std::string reason;
};
/// For a record's reader: the value, or a damage that names what is missing.
template <class T>
T needSaved(std::optional<T> value, const char* what) {
    if (!value)
        throw SavedLevelDamage{std::string("its ") + what + " is missing or not readable"};
    return *value;
}
inline void checkSaved(bool condition, const std::string& reason) {
    if (!condition)
        throw SavedLevelDamage{reason};
}

namespace savedlevel {
/// Where a record is kept: an encrypted preference, or a file of the data folder written whole and renamed into place.
struct Place {
    std::string secureKey;
    std::filesystem::path file;
};
std::optional<std::string> read(const Place& place);
void write(const Place& place, const std::string& text);
void remove(const Place& place);
bool exists(const Place& place);
/// Logs "[owner] The saved <what> is damaged and is set aside: <reason>." and removes the record; a file is kept
/// beside the new ones, under ".damaged".
void setAside(const Place& place, const std::string& owner, const std::string& what, const std::string& reason);
void logDamage(const std::string& owner, const std::string& what, const std::string& reason);
/// Hands the text, which must be a JSON object, to the reader. False, with the reason, when it is not one or the
/// reader throws.
bool decode(const std::string& text, const std::function<void(const engine::Json&)>& read, std::string& reason);
} // namespace savedlevel

/// A game's level in progress, saved whole after each move, checked on reading, set aside with one log line when it
/// fails its checks, and deleted when the level is completed. The game gives its record and the two texts of it; the
/// reader throws SavedLevelDamage (see needSaved and checkSaved) for a record that does not describe a level it can
/// play on.
template <class Record>
class SavedLevel {
public:
    struct Codec {
        std::function<std::string(const Record&)> write;
        std::function<Record(const engine::Json&)> read;
    };

    SavedLevel(savedlevel::Place place, std::string owner, std::string what, Codec codec)
        : place(std::move(place)), owner(std::move(owner)), what(std::move(what)), codec(std::move(codec)) {}

    void save(const Record& record) const { savedlevel::write(place, codec.write(record)); }
    /// Nothing when there is no record, or it was damaged and set aside.
    std::optional<Record> load() const {
        const std::optional<std::string> text = savedlevel::read(place);
        if (!text)
            return std::nullopt;
        std::string reason;
        std::optional<Record> record = decode(*text, reason);
        if (!record)
            savedlevel::setAside(place, owner, what, reason);
        return record;
    }
    /// Reads a record's text, and logs why when it is damaged; what is saved stays as it is.
    std::optional<Record> parse(const std::string& text) const {
        std::string reason;
        std::optional<Record> record = decode(text, reason);
        if (!record)
            savedlevel::logDamage(owner, what, reason);
        return record;
    }
    void remove() const { savedlevel::remove(place); }
    bool exists() const { return savedlevel::exists(place); }
    const savedlevel::Place& where() const { return place; }

private:
    std::optional<Record> decode(const std::string& text, std::string& reason) const {
        std::optional<Record> record;
        const auto read = [&](const engine::Json& json) { record = codec.read(json); };
        if (!savedlevel::decode(text, read, reason))
            return std::nullopt;
        return record;
    }

    savedlevel::Place place;
    std::string owner, what;
    Codec codec;
};
