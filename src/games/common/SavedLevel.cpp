/*
 * Stores, checks and retires the text of saved records for the SavedLevel template. A Place with a
 * secure key goes to the encrypted preferences and its file is ignored; otherwise the file is
 * used. A load reads the text, decodes it, and calls setAside if decoding fails.
 */
#include "games/common/SavedLevel.h"

#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

namespace savedlevel {
namespace {

std::filesystem::path inDataFolder(const std::filesystem::path& file) {
    return file.is_absolute() ? file : engine::dataFolder() / file;
}

} // namespace

std::optional<std::string> read(const Place& place) {
    if (!place.secureKey.empty())
        return engine::securePrefs().has(place.secureKey)
                   ? std::optional(engine::securePrefs().getString(place.secureKey))
                   : std::nullopt;
    // A level in progress of the largest board is a few kilobytes.
    return engine::readFile(inDataFolder(place.file), 1 << 20);
}

void write(const Place& place, const std::string& text) {
    if (!place.secureKey.empty())
        engine::securePrefs().setString(place.secureKey, text);
    else
        engine::writeFileAtomically(inDataFolder(place.file), text);
}

void remove(const Place& place) {
    if (!place.secureKey.empty()) {
        if (engine::securePrefs().has(place.secureKey))
            engine::securePrefs().remove(place.secureKey);
        return;
    }
    std::error_code ignored;
    // The overload with an error code does not throw, so removing a file that is not there passes
    // quietly.
    std::filesystem::remove(inDataFolder(place.file), ignored);
}

bool exists(const Place& place) {
    if (!place.secureKey.empty())
        return engine::securePrefs().has(place.secureKey);
    std::error_code ignored;
    return std::filesystem::exists(inDataFolder(place.file), ignored);
}

void logDamage(const std::string& owner, const std::string& what, const std::string& reason) {
    engine::logError("[" + owner + "] The saved " + what + " is damaged and is set aside: " + reason + ".");
}

void setAside(const Place& place, const std::string& owner, const std::string& what, const std::string& reason) {
    logDamage(owner, what, reason);
    if (place.secureKey.empty()) {
        std::error_code ignored;
        const std::filesystem::path file = inDataFolder(place.file);
        // After the rename the next read finds no record and the game starts without one. An
        // earlier ".damaged" file of the same name is replaced, so only the latest is kept.
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
        return;
    }
    remove(place);
}

bool decode(const std::string& text, const std::function<void(const engine::Json&)>& read, std::string& reason) {
    try {
        const std::optional<engine::Json> json = engine::parseJson(text);
        // Throws before the value is dereferenced below, so the reader is handed an object and
        // nothing else.
        checkSaved(json && json->is_object(), "it is not a JSON object");
        read(*json);
        return true;
    } catch (const SavedLevelDamage& damage) {
        reason = damage.reason;
    } catch (const std::exception& error) {
        reason = error.what();
    }
    return false;
}

} // namespace savedlevel
